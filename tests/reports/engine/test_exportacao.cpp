/*
 * Exercises the report engine's exporters to text, RTF, XLSX and PDF, and its page painter, mostly
 * by generating the Balancete fixture and inspecting the files written. Output is read back by
 * small helpers: regexes over raw PDF bytes, unzip for the first XLSX sheet, and the poppler-utils
 * programs pdfinfo, pdftotext and pdffonts, which must be on the path. The direct PDF writer is
 * probed with pdfDiretoServe before export, so those tests know which writer produced the file,
 * and documents it turns down must still yield a one-page PDF. The text layout is compared against
 * a stored file that an environment variable regenerates.
 */
#include "FixtureRelatorio.h"

#include "reports/engine/Exportacao.h"
#include "reports/engine/PdfDireto.h"
#include "reports/engine/Pintura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

using namespace relatorio;
using relatorio::teste::Balancete;

namespace {

// An empty array stands for a file that could not be opened; the golden-file test treats it as a
// missing file.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A page count PDF readers agree with: one "/Type /Page" object per page.
int paginasPdf(const QByteArray &pdf)
{
    // The \b after Page keeps the page tree's "/Type /Pages" out of the count, since no word
    // boundary lies between "e" and "s".
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

// Cells of the first sheet of an xlsx as "B3" -> text, read with unzip.
std::map<QString, QString> celulasXlsx(const QString &arquivo)
{
    // unzip -p writes the member's bytes to standard output; when that output is empty, no strings
    // or cells are found.
    auto extrair = [&](const QString &membro) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, membro});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    QStringList compartilhados;
    const QString sst = extrair(QStringLiteral("xl/sharedStrings.xml"));
    // Each match is one shared string, in file order, so a list index equals the index a cell
    // stores; only entries holding a single plain t element match.
    QRegularExpression si(QStringLiteral("<si>\\s*<t[^>]*>(.*?)</t>\\s*</si>"));
    for (auto it = si.globalMatch(sst); it.hasNext();)
        compartilhados.append(it.next().captured(1));
    std::map<QString, QString> celulas;
    const QString folha = extrair(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Cells without a v element are skipped; t="s" marks the value as a shared-string index, so <c
    // r="B3" t="s"><v>2</v> maps B3 to the third shared string, and an index past the list gives
    // an empty text.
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
    // The map iterates by reference as text, so with a repeated value the first hit is the
    // smallest string, "A10" before "A2"; digits are stripped to leave the column, "AB12" giving
    // "AB". Empty when no cell holds the value.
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
    // Repeating the group header on each new page puts the reprint path into the stored layout.
    b.grupo().repetirCabecalho = true;
    const QString gerado = exportarTexto(b.relatorio.gerar());
    const QString caminho = QStringLiteral(DIR_ESPERADOS "/balancete.txt");
    // With the variable set, the file is rewritten from this run and read back, so the comparison
    // passes; without it, a missing file fails the assertion below.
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
    // One class of three records, 10, 20 and 30; row 1, the second, becomes 1234567.5, formatted
    // "1.234.567,50".
    Balancete b({3});
    b.tabela.definir(1, "VALOR", 1234567.5); // a wide number must still end in place
    const QStringList linhas = exportarTexto(b.relatorio.gerar()).split('\n');
    const auto fimDe = [](const QString &linha, const QString &texto) {
        const auto i = linha.indexOf(texto);
        // Column just past the text's last character, or -1 when the text is absent.
        return i < 0 ? -1 : static_cast<int>(i + texto.size());
    };
    int coluna = -1;
    int numeros = 0;
    for (const QString &linha : linhas) {
        // The column header is the only line holding both captions; its VALOR ends where the
        // right-aligned values must end.
        if (linha.contains("PRODUTO") && linha.contains("VALOR"))
            coluna = fimDe(linha, "VALOR");
    }
    ASSERT_GT(coluna, 0);
    for (const char *valor : {"10,00", "1.234.567,50", "30,00"}) {
        for (const QString &linha : linhas) {
            // Detail lines end with their value and carry "PRODUTO n"; group and summary totals
            // hold "TOTAL" instead, so only the three details are counted.
            if (linha.endsWith(valor) && linha.contains("PRODUTO")) {
                EXPECT_EQ(fimDe(linha, valor), coluna) << linha.toStdString();
                ++numeros;
            }
        }
    }
    EXPECT_EQ(numeros, 3);
    // Codes start where their caption starts.
    for (const QString &linha : linhas) {
        // CODIGO's caption and the code field both start at 0 mm, so the code opens its line.
        if (linha.contains("000002")) {
            EXPECT_TRUE(linha.startsWith("000002")) << linha.toStdString();
        }
    }
}

TEST(ExportacaoTexto, ReguaViraTracosEPaginasSeparadasPorAvancoDeFolha)
{
    Balancete b;
    const QString texto = exportarTexto(b.relatorio.gerar());
    // One form feed means two pages: the default bands need more than the 60 mm body.
    EXPECT_EQ(texto.count('\f'), 1);
    // The 30 mm rule over the value column.
    EXPECT_TRUE(texto.contains(
        QRegularExpression(QStringLiteral("^ +-{15,18}$"), QRegularExpression::MultilineOption)));
}

TEST(ExportacaoRtf, ContemOsTextosAsPaginasEOPapel)
{
    Balancete b;
    // A header label with an accented letter and braces exercises the escaping checked below.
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
    // \page separates pages, so there is one fewer than there are pages.
    EXPECT_EQ(rtf.count("\\page"), doc.totalPaginas() - 1);
    // Paper size in twips: 100 / 25.4 x 1440 = 5669.3, written as 5669.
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
    // The progress callback gets pages done and the total; returning true lets the export go on,
    // and the last call must report every page.
    ASSERT_TRUE(exportar(doc, Formato::Xlsx, arquivo, &erro, [&](int feitas, int total) {
        EXPECT_EQ(total, doc.totalPaginas());
        chamadas = feitas;
        return true;
    })) << erro.toStdString();
    EXPECT_EQ(chamadas, doc.totalPaginas());
    // An xlsx is a zip archive, whose local headers begin with "PK".
    EXPECT_TRUE(ler(arquivo).startsWith("PK"));
    if (QStandardPaths::findExecutable("unzip").isEmpty())
        GTEST_SKIP() << "unzip is not installed; only the zip signature was checked";

    const auto celulas = celulasXlsx(arquivo);
    // Masked values travel as numbers, in the column of their caption; texts as texts.
    const QString valor = colunaDe(celulas, "VALOR");
    ASSERT_FALSE(valor.isEmpty());
    // Masked details arrive as raw numbers, "10" not "10,00"; the summary total was set as text by
    // its handler, so it keeps "450,00".
    EXPECT_EQ(colunaDe(celulas, "10"), valor);
    EXPECT_EQ(colunaDe(celulas, "90"), valor);
    EXPECT_EQ(colunaDe(celulas, "450,00"), valor);
    const QString produto = colunaDe(celulas, "PRODUTO");
    EXPECT_EQ(colunaDe(celulas, "PRODUTO 3"), produto);
    EXPECT_NE(produto, valor);
    // Codes stay text with their leading zeros, under their caption.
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

namespace {

// A program of poppler-utils (installed by scripts/install-deps.sh): what it printed, and
// whatever it complained about on its error output.
std::pair<QString, QString> poppler(const QString &programa, const QStringList &argumentos)
{
    // A program that cannot start or exits nonzero fails the test, but whatever it printed is
    // still returned.
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished() || p.exitCode() != 0)
        ADD_FAILURE() << programa.toStdString() << " falhou";
    return {QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

ItemPagina texto(const QRectF &area, const QString &t, Qt::Alignment alinhamento,
                 const QFont &fonte = QFont(QStringLiteral("Arial"), 10))
{
    ItemPagina i;
    i.area = area;
    i.texto = t;
    i.fonte = fonte;
    i.alinhamento = alinhamento;
    return i;
}

// The xMax of the word in pdftotext's boxes, in points.
double fimDaPalavra(const QString &caixas, const QString &palavra)
{
    // pdftotext -bbox writes HTML, so the word is HTML-escaped before being regex-escaped; -1
    // means the word was not found.
    const QRegularExpression re(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>") +
                                QRegularExpression::escape(palavra.toHtmlEscaped()) +
                                QStringLiteral("</word>"));
    const auto m = re.match(caixas);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

} // namespace

// Texts in the report font, rules and frames go straight into the PDF: another program reads
// every page, the accents and the characters PDF strings escape, and a right-aligned number
// ends on its box's right edge.
TEST(ExportacaoPdf, DiretoLidoPorOutroProgramaComAlinhamento)
{
    Documento d;
    // An accented title checks that the document information carries non-ASCII text, which pdfinfo
    // prints back.
    d.titulo = QStringLiteral("Balanço de março");
    d.papel = Papel::a4();
    for (int n = 0; n < 3; ++n) {
        Pagina p;
        // Backslash and parentheses are characters PDF literal strings escape; "50% " is no
        // placeholder, so arg fills only %1.
        p.itens.push_back(texto(QRectF(20, 20, 120, 6),
                                QStringLiteral("AÇÚCAR CRISTAL (1kg) \\ 50% PÁGINA %1").arg(n + 1),
                                Qt::AlignLeft | Qt::AlignVCenter));
        p.itens.push_back(texto(QRectF(140, 20, 50, 6), QStringLiteral("1.234,56"),
                                Qt::AlignRight | Qt::AlignVCenter));
        ItemPagina regua;
        regua.tipo = ItemPagina::Tipo::LinhaHorizontal;
        regua.area = QRectF(20, 27, 170, 0);
        p.itens.push_back(regua);
        ItemPagina quadro;
        quadro.tipo = ItemPagina::Tipo::Retangulo;
        quadro.area = QRectF(20, 30, 170, 20);
        quadro.fundo = QColor(230, 230, 230);
        p.itens.push_back(quadro);
        // 60 mm is too narrow for the sentence, so with quebrarLinhas it must break over several
        // lines.
        ItemPagina longo = texto(QRectF(22, 32, 60, 16),
                                 QStringLiteral("histórico longo que não cabe numa linha só"),
                                 Qt::AlignLeft | Qt::AlignTop);
        longo.quebrarLinhas = true;
        p.itens.push_back(longo);
        d.paginas.push_back(p);
    }
    // Asserting that the direct writer accepts this document makes sure the export below goes
    // through it.
    ASSERT_TRUE(pdfDiretoServe(d));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("d.pdf"));
    QString erro;
    ASSERT_TRUE(exportar(d, Formato::Pdf, arquivo, &erro)) << erro.toStdString();

    const auto [info, avisosInfo] = poppler(QStringLiteral("pdfinfo"), {arquivo});
    // pdfinfo pads the Pages value to a fixed column.
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           3"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Balanço de março"))) << info.toStdString();
    EXPECT_TRUE(avisosInfo.isEmpty()) << avisosInfo.toStdString();
    const auto [textoLido, avisos] = poppler(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    EXPECT_TRUE(avisos.isEmpty()) << avisos.toStdString();
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(
            textoLido.contains(QStringLiteral("AÇÚCAR CRISTAL (1kg) \\ 50% PÁGINA %1").arg(n)))
            << textoLido.toStdString();
    EXPECT_TRUE(textoLido.contains(QStringLiteral("histórico longo")));
    EXPECT_TRUE(textoLido.contains(QStringLiteral("linha só")));
    EXPECT_FALSE(textoLido.contains(QStringLiteral("histórico longo que não cabe numa linha só")))
        << "wrapped";

    const auto [caixas, avisosCaixas] = poppler(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    // The number's box ends at 140 + 50 = 190 mm, and 190 x 72 / 25.4 = 538.6 pt; half a point of
    // slack.
    EXPECT_NEAR(fimDaPalavra(caixas, QStringLiteral("1.234,56")), 190 * 72 / 25.4, 0.5);
}

// Every face the direct writer draws is embedded as a TrueType subset, sizes of one face share
// one program, and the text still reads back (ToUnicode), accents included. The subset holds the
// glyphs drawn: a font with only a few letters is much smaller than the face's file.
TEST(ExportacaoPdf, DiretoEmbuteOsSubconjuntosDasFontes)
{
    Documento d;
    d.titulo = QStringLiteral("Fontes");
    d.papel = Papel::a4();
    Pagina p;
    // Five texts in four faces: Arial appears at 10 and 14 px, which must share one embedded
    // program.
    const struct
    {
        const char *familia;
        bool negrito;
        bool italico;
        int pixels;
    } fontes[] = {{"Arial", false, false, 10},
                  {"Arial", false, false, 14},
                  {"Arial", true, false, 10},
                  {"Times New Roman", false, true, 10},
                  {"Courier New", false, false, 10}};
    qreal y = 20;
    for (const auto &f : fontes) {
        QFont fonte{QString::fromLatin1(f.familia)};
        fonte.setPixelSize(f.pixels);
        fonte.setBold(f.negrito);
        fonte.setItalic(f.italico);
        p.itens.push_back(texto(QRectF(20, y, 170, 8),
                                QStringLiteral("%1 AÇÚCAR 1.234,56 ação").arg(f.pixels),
                                Qt::AlignLeft | Qt::AlignVCenter, fonte));
        y += 10;
    }
    d.paginas.push_back(p);
    ASSERT_TRUE(pdfDiretoServe(d));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("f.pdf"));
    QString erro;
    ASSERT_TRUE(exportar(d, Formato::Pdf, arquivo, &erro)) << erro.toStdString();

    const auto [lista, avisos] = poppler(QStringLiteral("pdffonts"), {arquivo});
    EXPECT_TRUE(avisos.isEmpty()) << avisos.toStdString();
    // name type encoding emb sub uni object ID
    const QRegularExpression linha(
        QStringLiteral("^[A-Z]{6}\\+(\\S+)\\s+TrueType\\s+WinAnsi\\s+(yes|no)\\s+(yes|no)\\s+"
                       "(yes|no)"));
    QStringList faces;
    int linhasFontes = 0;
    // The first two lines of pdffonts output are its column titles and a rule.
    for (const QString &l : lista.split(QLatin1Char('\n')).mid(2)) {
        if (l.trimmed().isEmpty())
            continue;
        ++linhasFontes;
        const QRegularExpressionMatch m = linha.match(l);
        ASSERT_TRUE(m.hasMatch()) << l.toStdString() << "\n" << lista.toStdString();
        EXPECT_EQ(m.captured(2), QStringLiteral("yes")) << "embedded: " << l.toStdString();
        EXPECT_EQ(m.captured(3), QStringLiteral("yes")) << "subset: " << l.toStdString();
        EXPECT_EQ(m.captured(4), QStringLiteral("yes")) << "ToUnicode: " << l.toStdString();
        faces << m.captured(1);
    }
    // One line per font entry: five, though the names fold to four faces once duplicates are
    // removed.
    EXPECT_EQ(linhasFontes, 5) << lista.toStdString();
    faces.removeDuplicates();
    faces.sort();
    // The requested families are expected to come out as these Liberation faces.
    EXPECT_EQ(faces,
              (QStringList{QStringLiteral("LiberationMono"), QStringLiteral("LiberationSans"),
                           QStringLiteral("LiberationSans-Bold"),
                           QStringLiteral("LiberationSerif-Italic")}));

    const auto [lido, avisosTexto] =
        poppler(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    EXPECT_TRUE(avisosTexto.isEmpty()) << avisosTexto.toStdString();
    for (const auto &f : fontes)
        EXPECT_TRUE(lido.contains(QStringLiteral("%1 AÇÚCAR 1.234,56 ação").arg(f.pixels)))
            << lido.toStdString();
    // Four subsets of a few letters each, not four whole faces (about 400 kB each).
    EXPECT_LT(QFileInfo(arquivo).size(), 200 * 1024);
    std::cout << "[ medida ] PDF direto com 4 faces embutidas: " << QFileInfo(arquivo).size()
              << " bytes\n";
}

TEST(ExportacaoPdf, DiretoSoQuandoSabeDesenharTudo)
{
    const QFont arial(QStringLiteral("Arial"), 9);
    QFont sublinhada = arial;
    sublinhada.setUnderline(true);
    QFont negrita(QStringLiteral("Times New Roman"), 9);
    negrita.setBold(true);
    // Each case gives a text, a font, whether a figure is added and whether the direct writer
    // should take it: Latin text in the three families passes, € included, while a figure, Chinese
    // characters, underline or another family turn it down.
    const struct
    {
        const char *caso;
        QString texto;
        QFont fonte;
        bool figura;
        bool direto;
    } casos[] = {
        {"arial", QStringLiteral("ÁGUA SANITÁRIA"), arial, false, true},
        {"times negrito", QStringLiteral("Preço €"), negrita, false, true},
        {"courier", QStringLiteral("0001"), QFont(QStringLiteral("Courier New"), 8), false, true},
        {"figura", QStringLiteral("x"), arial, true, false},
        {"fora do alfabeto", QStringLiteral("咖啡"), arial, false, false},
        {"sublinhado", QStringLiteral("x"), sublinhada, false, false},
        {"outra fonte", QStringLiteral("x"), QFont(QStringLiteral("DejaVu Sans"), 9), false, false},
    };
    for (const auto &c : casos) {
        Documento d;
        Pagina p;
        p.itens.push_back(texto(QRectF(10, 10, 50, 5), c.texto, Qt::AlignLeft, c.fonte));
        if (c.figura) {
            ItemPagina f;
            f.tipo = ItemPagina::Tipo::Figura;
            f.area = QRectF(10, 20, 10, 10);
            f.figura = QImage(4, 4, QImage::Format_RGB32);
            f.figura.fill(Qt::black);
            p.itens.push_back(f);
        }
        d.paginas.push_back(p);
        EXPECT_EQ(pdfDiretoServe(d), c.direto) << c.caso;
        // The check made while writing agrees with the one made beforehand.
        EXPECT_EQ(pdfDiretoSeServir(d).has_value(), c.direto) << c.caso;
        // Either way the file is a PDF of that page.
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("c.pdf"));
        QString erro;
        ASSERT_TRUE(exportar(d, Formato::Pdf, arquivo, &erro)) << c.caso;
        EXPECT_EQ(paginasPdf(ler(arquivo)), 1) << c.caso;
    }
}

namespace {

// The streams of a file in order, inflated where they are compressed.
QList<QByteArray> fluxosPdf(const QByteArray &pdf)
{
    QList<QByteArray> fluxos;
    const QByteArray marca = ">>\nstream\n";
    // Each stream is found by the text that ends its dictionary; the dictionary starts at the last
    // "<<" before it, and the number after "/Length " runs to the next space.
    for (qsizetype fim = pdf.indexOf(marca); fim >= 0; fim = pdf.indexOf(marca, fim + 1)) {
        const qsizetype dicionario = pdf.lastIndexOf("<<", fim);
        const QByteArray entradas = pdf.mid(dicionario, fim - dicionario);
        const qsizetype l = entradas.indexOf("/Length ") + 8;
        const qsizetype tamanho = entradas.mid(l, entradas.indexOf(' ', l) - l).toLongLong();
        const QByteArray dados = pdf.mid(fim + marca.size(), tamanho);
        // qUncompress wants the size first; it grows its buffer past a small guess.
        fluxos << (entradas.contains("/FlateDecode") ? qUncompress(QByteArray(4, '\0') + dados)
                                                     : dados);
    }
    return fluxos;
}

} // namespace

// Pages are compressed on other threads while the next ones are written: a long report comes
// out with every page's contents where the plain file has them.
TEST(ExportacaoPdf, DiretoComprimidoTemAsPaginasNaOrdem)
{
    Documento d;
    // Page n holds n % 7 + 1 lines, so page sizes vary: page 1 has 2 lines, and page 40 has 6,
    // LINHA 0 to 5.
    for (int n = 1; n <= 40; ++n) {
        Pagina p;
        for (int linha = 0; linha < n % 7 + 1; ++linha)
            p.itens.push_back(texto(QRectF(20, 20 + 5 * linha, 170, 5),
                                    QStringLiteral("PAGINA %1 LINHA %2").arg(n).arg(linha),
                                    Qt::AlignLeft));
        d.paginas.push_back(p);
    }
    ASSERT_TRUE(pdfDiretoServe(d));
    // Written once without compression and once with it; once inflated, the compressed streams
    // must match the plain ones one by one, so the threads change no order.
    const QList<QByteArray> claros = fluxosPdf(pdfDireto(d, {}, false));
    const QList<QByteArray> comprimidos = fluxosPdf(pdfDireto(d));
    // More than 40 streams, since each page has at least one content stream.
    ASSERT_GT(claros.size(), 40);
    ASSERT_EQ(comprimidos.size(), claros.size());
    for (qsizetype i = 0; i < claros.size(); ++i)
        EXPECT_EQ(comprimidos[i], claros[i]) << "stream " << i;
    // The first stream holds page 1's contents and the fortieth holds page 40's.
    EXPECT_TRUE(claros[0].contains("(PAGINA 1 LINHA 0)"));
    EXPECT_TRUE(claros[39].contains("(PAGINA 40 LINHA 4)"));
}

TEST(ExportacaoPdf, CanceladoNaoDeixaArquivo)
{
    Balancete b;
    const Documento doc = b.relatorio.gerar();
    // More than one page is needed so that the cancel lands before the end.
    ASSERT_GT(doc.totalPaginas(), 1);
    ASSERT_TRUE(pdfDiretoServe(doc));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("b.pdf"));
    QString erro;
    // The callback allows work only until the first page is done; its false return after that page
    // cancels the save.
    EXPECT_FALSE(salvarPdf(doc, arquivo, &erro, [](int feitas, int) { return feitas < 1; }));
    EXPECT_EQ(erro, QStringLiteral("Gravacao cancelada."));
    EXPECT_FALSE(QFile::exists(arquivo));
}

class ExportacaoFalha : public ::testing::TestWithParam<Formato>
{
};

TEST_P(ExportacaoFalha, PastaInexistenteDaMensagemComOCaminho)
{
    Balancete b;
    // extensao gives each format's file suffix; the folder does not exist, so every exporter must
    // fail and name the path.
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
    // The only band, placed at the top of the 40 mm body.
    Banda &banda = r.banda(TipoBanda::Resumo, 30);
    banda.retangulo(QRectF(10, 20, 10, 5), 0, Qt::black);
    const Documento doc = r.gerar();
    // At 4 px/mm the box spans x 60..100 and y 100..120 (5 mm margins included).
    const QImage img = imagemPagina(doc, 0, 4);
    EXPECT_EQ(img.size(), QSize(200, 200));
    // (80,110) lies inside the box, (50,110) lies to its left and (80,125) lies below it.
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
        // titulo and data are the two auto-sized header elements.
        if (item.nome == "titulo" || item.nome == "data")
            textos.push_back(&item);
    }
    ASSERT_EQ(textos.size(), 2u);
    // Zooms are not multiples of one another, and they end on 3.0 after larger ones.
    for (qreal pixelsPorMm : {3.7, 6.0, 7.4, 11.8, 3.0}) {
        const QImage img = imagemPagina(doc, 0, pixelsPorMm);
        for (const ItemPagina *item : textos) {
            int esquerda = img.width();
            int direita = -1;
            // The rows of the item's box, with columns widened 2 mm on each side so that ink
            // spilling past the box is seen.
            const int y0 = qFloor(item->area.top() * pixelsPorMm);
            const int y1 = qCeil(item->area.bottom() * pixelsPorMm);
            const int x0 = qFloor((item->area.left() - 2) * pixelsPorMm);
            const int x1 = qCeil((item->area.right() + 2) * pixelsPorMm);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    // Pixels darker than mid-grey count as ink.
                    if (qGray(img.pixel(x, y)) < 128) {
                        esquerda = std::min(esquerda, x);
                        direita = std::max(direita, x);
                    }
                }
            }
            ASSERT_GE(direita, 0) << item->nome.toStdString();
            const qreal inicio = esquerda / pixelsPorMm;
            // The edge after the last inked pixel marks where the ink ends: direita 299 at 3.0
            // px/mm gives 100 mm.
            const qreal fim = (direita + 1) / pixelsPorMm;
            const std::string onde = item->nome.toStdString() + " @" + std::to_string(pixelsPorMm);
            // Ink may start up to 0.15 mm early or 1 mm late, and may end up to 0.15 mm late or 1
            // mm early.
            EXPECT_GT(inicio, item->area.left() - 0.15) << onde;
            EXPECT_LT(inicio, item->area.left() + 1.0) << onde;
            EXPECT_LT(fim, item->area.right() + 0.15) << onde;
            EXPECT_GT(fim, item->area.right() - 1.0) << onde;
        }
    }
}
