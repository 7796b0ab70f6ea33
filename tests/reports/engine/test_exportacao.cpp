#include "FixtureRelatorio.h"

#include "reports/engine/Exportacao.h"
#include "reports/engine/Pintura.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace relatorio;
using relatorio::teste::Balancete;

namespace {

QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A page count PDF readers agree with: one "/Type /Page" object per page.
int paginasPdf(const QByteArray &pdf)
{
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

// Cells of the first sheet of an xlsx as "B3" -> text, read with unzip.
std::map<QString, QString> celulasXlsx(const QString &arquivo)
{
    auto extrair = [&](const QString &membro) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, membro});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    QStringList compartilhados;
    const QString sst = extrair(QStringLiteral("xl/sharedStrings.xml"));
    QRegularExpression si(QStringLiteral("<si>\\s*<t[^>]*>(.*?)</t>\\s*</si>"));
    for (auto it = si.globalMatch(sst); it.hasNext();)
        compartilhados.append(it.next().captured(1));
    std::map<QString, QString> celulas;
    const QString folha = extrair(QStringLiteral("xl/worksheets/sheet1.xml"));
    QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>\\s*<v>([^<]*)</v>"));
    for (auto it = c.globalMatch(folha); it.hasNext();) {
        const auto m = it.next();
        const bool texto = m.captured(2).contains(QStringLiteral("t=\"s\""));
        celulas[m.captured(1)] =
            texto ? compartilhados.value(m.captured(3).toInt()) : m.captured(3);
    }
    return celulas;
}

QString colunaDe(const std::map<QString, QString> &celulas, const QString &valor)
{
    for (const auto &[ref, v] : celulas) {
        if (v == valor)
            return QString(ref).remove(QRegularExpression(QStringLiteral("[0-9]")));
    }
    return QString();
}

} // namespace

TEST(ExportacaoTexto, ArquivoEsperadoDoBalancete)
{
    Balancete b;
    b.grupo().repetirCabecalho = true;
    const QString gerado = exportarTexto(b.relatorio.gerar());
    const QString caminho = QStringLiteral(DIR_ESPERADOS "/balancete.txt");
    if (qEnvironmentVariableIsSet("MIRTELO_ATUALIZAR_ESPERADOS")) {
        QDir().mkpath(QStringLiteral(DIR_ESPERADOS));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gerado.toUtf8());
    }
    const QByteArray esperado = ler(caminho);
    ASSERT_FALSE(esperado.isEmpty()) << "run once with MIRTELO_ATUALIZAR_ESPERADOS=1";
    EXPECT_EQ(gerado.toStdString(), QString::fromUtf8(esperado).toStdString());
}

TEST(ExportacaoTexto, NumerosAlinhadosPelaDireitaComOCabecalho)
{
    Balancete b({3});
    b.tabela.definir(1, "VALOR", 1234567.5); // a wide number must still end in place
    const QStringList linhas = exportarTexto(b.relatorio.gerar()).split('\n');
    const auto fimDe = [](const QString &linha, const QString &texto) {
        const auto i = linha.indexOf(texto);
        return i < 0 ? -1 : static_cast<int>(i + texto.size());
    };
    int coluna = -1;
    int numeros = 0;
    for (const QString &linha : linhas) {
        if (linha.contains("PRODUTO") && linha.contains("VALOR"))
            coluna = fimDe(linha, "VALOR");
    }
    ASSERT_GT(coluna, 0);
    for (const char *valor : {"10,00", "1.234.567,50", "30,00"}) {
        for (const QString &linha : linhas) {
            if (linha.endsWith(valor) && linha.contains("PRODUTO")) {
                EXPECT_EQ(fimDe(linha, valor), coluna) << linha.toStdString();
                ++numeros;
            }
        }
    }
    EXPECT_EQ(numeros, 3);
    // Codes start where their caption starts.
    for (const QString &linha : linhas) {
        if (linha.contains("000002")) {
            EXPECT_TRUE(linha.startsWith("000002")) << linha.toStdString();
        }
    }
}

TEST(ExportacaoTexto, ReguaViraTracosEPaginasSeparadasPorAvancoDeFolha)
{
    Balancete b;
    const QString texto = exportarTexto(b.relatorio.gerar());
    EXPECT_EQ(texto.count('\f'), 1);
    // The 30 mm rule over the value column.
    EXPECT_TRUE(texto.contains(
        QRegularExpression(QStringLiteral("^ +-{15,18}$"), QRegularExpression::MultilineOption)));
}

TEST(ExportacaoRtf, ContemOsTextosAsPaginasEOPapel)
{
    Balancete b;
    b.relatorio.banda(TipoBanda::CabecalhoPagina)
        .rotulo("end", QRectF(0, 5, 40, 4), QStringLiteral("ENDEREÇO {x}"));
    const Documento doc = b.relatorio.gerar();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("b.rtf");
    QString erro;
    ASSERT_TRUE(exportar(doc, Formato::Rtf, arquivo, &erro)) << erro.toStdString();
    const QByteArray rtf = ler(arquivo);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    // Escaped braces aside, every group closes.
    const QByteArray semEscapes = QByteArray(rtf).replace("\\{", "").replace("\\}", "");
    EXPECT_EQ(semEscapes.count('{'), semEscapes.count('}'));
    for (const char *texto : {"Balancete de teste", "PRODUTO 9", "450,00", "TOTAL GERAL"})
        EXPECT_TRUE(rtf.contains(texto)) << texto;
    EXPECT_TRUE(rtf.contains("ENDERE\\u199?O \\{x\\}"));
    EXPECT_EQ(rtf.count("\\page"), doc.totalPaginas() - 1);
    EXPECT_TRUE(rtf.contains("\\paperw5669\\paperh5669")); // 100 mm
    EXPECT_TRUE(rtf.contains("\\tqr"));                    // right-aligned values keep a right tab
}

TEST(ExportacaoXlsx, ColunasDoRelatorioViramColunasDaPlanilha)
{
    Balancete b;
    const Documento doc = b.relatorio.gerar();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("b.xlsx");
    QString erro;
    int chamadas = 0;
    ASSERT_TRUE(exportar(doc, Formato::Xlsx, arquivo, &erro, [&](int feitas, int total) {
        EXPECT_EQ(total, doc.totalPaginas());
        chamadas = feitas;
        return true;
    })) << erro.toStdString();
    EXPECT_EQ(chamadas, doc.totalPaginas());
    EXPECT_TRUE(ler(arquivo).startsWith("PK"));
    if (QStandardPaths::findExecutable("unzip").isEmpty())
        GTEST_SKIP() << "unzip is not installed; only the zip signature was checked";

    const auto celulas = celulasXlsx(arquivo);
    // Masked values travel as numbers, in the column of their caption; texts as texts.
    const QString valor = colunaDe(celulas, "VALOR");
    ASSERT_FALSE(valor.isEmpty());
    EXPECT_EQ(colunaDe(celulas, "10"), valor);
    EXPECT_EQ(colunaDe(celulas, "90"), valor);
    EXPECT_EQ(colunaDe(celulas, "450,00"), valor);
    const QString produto = colunaDe(celulas, "PRODUTO");
    EXPECT_EQ(colunaDe(celulas, "PRODUTO 3"), produto);
    EXPECT_NE(produto, valor);
    EXPECT_EQ(colunaDe(celulas, "CODIGO"), colunaDe(celulas, "000007"));
    EXPECT_FALSE(colunaDe(celulas, "DATA 15/03/2024 14:30:00").isEmpty());
}

TEST(ExportacaoPdf, UmaPaginaPorPagina)
{
    Balancete b;
    const Documento doc = b.relatorio.gerar();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("b.pdf");
    QString erro;
    ASSERT_TRUE(exportar(doc, Formato::Pdf, arquivo, &erro)) << erro.toStdString();
    const QByteArray pdf = ler(arquivo);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(paginasPdf(pdf), doc.totalPaginas());
}

class ExportacaoFalha : public ::testing::TestWithParam<Formato>
{
};

TEST_P(ExportacaoFalha, PastaInexistenteDaMensagemComOCaminho)
{
    Balancete b;
    const QString arquivo = "/nao/existe/relatorio." + extensao(GetParam());
    QString erro;
    EXPECT_FALSE(exportar(b.relatorio.gerar(), GetParam(), arquivo, &erro));
    EXPECT_TRUE(erro.contains(arquivo)) << erro.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Exportacao, ExportacaoFalha,
                         ::testing::Values(Formato::Pdf, Formato::Texto, Formato::Rtf,
                                           Formato::Xlsx),
                         [](const auto &info) { return extensao(info.param).toStdString(); });

TEST(Pintura, MilimetrosViramPixelsDoDispositivo)
{
    Relatorio r;
    r.papel = Papel::personalizado(50, 50);
    r.margens = {5, 5, 5, 5};
    Banda &banda = r.banda(TipoBanda::Resumo, 30);
    banda.retangulo(QRectF(10, 20, 10, 5), 0, Qt::black);
    const Documento doc = r.gerar();
    // At 4 px/mm the box spans x 60..100 and y 100..120 (5 mm margins included).
    const QImage img = imagemPagina(doc, 0, 4);
    EXPECT_EQ(img.size(), QSize(200, 200));
    EXPECT_EQ(QColor(img.pixel(80, 110)), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(50, 110)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(80, 125)), QColor(Qt::white));
}

// Text drawn at the device's own size ran wider than measured at some zooms (the glyph
// advances follow the device's pixels) and auto-sized captions came out clipped. The ink of
// each caption must start and end where the layout put it, zoom after zoom.
TEST(Pintura, TextoOcupaACaixaMedidaEmTodoZoom)
{
    Balancete b;
    const Documento doc = b.relatorio.gerar();
    std::vector<const ItemPagina *> textos;
    for (const ItemPagina &item : doc.paginas[0].itens) {
        if (item.nome == "titulo" || item.nome == "data")
            textos.push_back(&item);
    }
    ASSERT_EQ(textos.size(), 2u);
    for (qreal pixelsPorMm : {3.7, 6.0, 7.4, 11.8, 3.0}) {
        const QImage img = imagemPagina(doc, 0, pixelsPorMm);
        for (const ItemPagina *item : textos) {
            int esquerda = img.width();
            int direita = -1;
            const int y0 = qFloor(item->area.top() * pixelsPorMm);
            const int y1 = qCeil(item->area.bottom() * pixelsPorMm);
            const int x0 = qFloor((item->area.left() - 2) * pixelsPorMm);
            const int x1 = qCeil((item->area.right() + 2) * pixelsPorMm);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    if (qGray(img.pixel(x, y)) < 128) {
                        esquerda = std::min(esquerda, x);
                        direita = std::max(direita, x);
                    }
                }
            }
            ASSERT_GE(direita, 0) << item->nome.toStdString();
            const qreal inicio = esquerda / pixelsPorMm;
            const qreal fim = (direita + 1) / pixelsPorMm;
            const std::string onde = item->nome.toStdString() + " @" + std::to_string(pixelsPorMm);
            EXPECT_GT(inicio, item->area.left() - 0.15) << onde;
            EXPECT_LT(inicio, item->area.left() + 1.0) << onde;
            EXPECT_LT(fim, item->area.right() + 0.15) << onde;
            EXPECT_GT(fim, item->area.right() - 1.0) << onde;
        }
    }
}
