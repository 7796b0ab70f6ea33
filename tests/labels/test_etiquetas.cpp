/*
 * Tests the label screens and label data against a test database, with scripted dialogs standing
 * in for real windows. The Etiquetas fixture seeds products and keeps the document handed to a
 * preview window, so a test can tell whether a sheet was generated and read its pages. Each screen
 * test sets fields, calls Gerar, Imprimir or Confirmar, then checks the captured pages, the
 * recorded dialogs or the stored settings file. The last test exports every sheet kind to PDF and
 * reads its barcodes back with external tools, skipping when those are not installed.
 */
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/LogonEtiquetas.h"
#include "data/Sessao.h"
#include "labels/DadosEtiquetas.h"
#include "labels/FormAjustaEtiqueta.h"
#include "labels/FormEtiqForm.h"
#include "labels/FormEtiqsimples.h"
#include "labels/FormEtiqueta.h"
#include "labels/FormEtiqueta2.h"
#include "labels/RelatoriosEtiqueta.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/JanelaVisualizacao.h"
#include "support/BancoTeste.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace etiquetas;

namespace {

struct Etiquetas
{
    // Test database that the products are inserted into and that every screen is given as its
    // logon.
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    std::optional<relatorio::Documento> visto;

    Etiquetas()
    {
        // Every dialog is answered Accepted, but only a preview window's document is kept, so
        // visto stays empty unless a sheet reached preview.
        dialogos.aoExibirTela = [this](QDialog &d) {
            if (auto *j = qobject_cast<relatorio::JanelaVisualizacao *>(&d))
                visto = j->documento();
            return QDialog::Accepted;
        };
        // The screens show this session name upper-cased in their company field.
        data::Sessao().DadosEmpresa.Nome = QStringLiteral("Mercado Boa Vista");
    }

    // Each call adds one product with unit 'UN' and an id from the produto generator; the default
    // cost 2.5 is what price texts like "R$ 2,50" come from.
    void produto(const QString &codigo, const QString &nome, const QVariant &custo = 2.5,
                 const QVariant &valor = 4.0)
    {
        banco.logon().Executar(
            QStringLiteral("insert into produtos (id, codigo, nome, unidade, custo, valor) "
                           "values (gen_id(produto, 1), :C, :N, 'UN', :CU, :V)"),
            {{QStringLiteral("C"), codigo},
             {QStringLiteral("N"), nome},
             {QStringLiteral("CU"), custo},
             {QStringLiteral("V"), valor}});
    }

    QStringList codigosLidos(const QString &de, const QString &ate)
    {
        QStringList r;
        // Codes come back in the order LerProdutosEtiqueta returns them for the range.
        for (const ProdutoEtiqueta &p : LerProdutosEtiqueta(banco.logon(), de, ate))
            r << p.codigo;
        return r;
    }
};

// What a barcode reader makes of the first page of a PDF, or nothing without the tools.
std::optional<QStringList> lerCodigosDoPdf(const QString &pdf)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (pdftoppm.isEmpty() || zbarimg.isEmpty())
        return std::nullopt;
    // Drops ".pdf" so pdftoppm with -singlefile writes base plus ".png", the file zbarimg is then
    // given.
    const QString base = pdf.chopped(4);
    QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                 QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
    QProcess z;
    z.start(zbarimg, {QStringLiteral("--quiet"), base + QStringLiteral(".png")});
    // zbarimg prints one "SYMBOLOGY:data" line per code found; sorting and removing duplicates
    // makes the result independent of label order and repeats.
    z.waitForFinished(60000);
    QStringList r =
        QString::fromUtf8(z.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.sort();
    r.removeDuplicates();
    return r;
}

} // namespace

// Numeric bounds are padded ("5" matches "000005") and then compared as text, so B1 to B2 takes in
// B10; an empty bound leaves that end open.
TEST(DadosEtiquetas, FaixaComparadaComoTextoDepoisDeNormalizada)
{
    Etiquetas e;
    for (const char *c : {"000004", "000005", "000009", "000010", "B1", "B10", "B2", "B3"})
        e.produto(QString::fromLatin1(c), QStringLiteral("P"));
    EXPECT_EQ(e.codigosLidos(QStringLiteral("5"), QStringLiteral("9")),
              (QStringList{"000005", "000009"}));
    EXPECT_EQ(e.codigosLidos(QStringLiteral("B1"), QStringLiteral("B2")),
              (QStringList{"B1", "B10", "B2"}));
    EXPECT_EQ(e.codigosLidos(QStringLiteral("B2"), QString()), (QStringList{"B2", "B3"}));
    EXPECT_EQ(e.codigosLidos(QString(), QStringLiteral("000005")),
              (QStringList{"000004", "000005"}));
    // First and last codes by text order: the padded numbers sort before the B codes.
    EXPECT_EQ(PrimeiroEUltimoCodigo(e.banco.logon()),
              std::make_pair(QStringLiteral("000004"), QStringLiteral("B3")));
    try {
        // A null query is refused with ErroDados rather than opening anything.
        data::AbrirProdutosEtiqueta(e.banco.logon(), nullptr, {}, {});
        FAIL() << "no error without a query";
    } catch (const data::ErroDados &erro) {
        EXPECT_EQ(erro.mensagem(),
                  QStringLiteral("A consulta de produtos para etiqueta nao foi informada."));
    }
}

TEST(TelaEtiqueta, FaixaVaziaAvisaEFicaAbertaFaixaComProdutosMostraAFolha)
{
    Etiquetas e;
    e.produto(QStringLiteral("000010"), QStringLiteral("ARROZ TIPO 1"));
    e.produto(QStringLiteral("000011"), QStringLiteral("FEIJAO PRETO"));
    e.produto(QStringLiteral("000012"), QStringLiteral("FARINHA"));
    TFormEtiqueta tela(&e.banco.logon());
    EXPECT_EQ(tela.campoInicial()->text(), QStringLiteral("000010"));
    EXPECT_EQ(tela.campoFinal()->text(), QStringLiteral("000012"));
    EXPECT_EQ(tela.EditEmpresa->text(), QStringLiteral("MERCADO BOA VISTA"));
    EXPECT_EQ(tela.PorLinha->checkedId(), 4);

    tela.campoInicial()->setText(QStringLiteral("50"));
    tela.campoFinal()->setText(QStringLiteral("60"));
    // No product falls in 50 to 60: an information dialog is shown, the start field is padded to
    // six digits, the dialog result stays 0 and nothing is previewed.
    tela.Gerar();
    EXPECT_TRUE(e.dialogos.contem(QStringLiteral("informacao"),
                                  QStringLiteral("Nenhum produto foi encontrado para o intervalo "
                                                 "informado.")));
    EXPECT_EQ(tela.campoInicial()->text(), QStringLiteral("000050"));
    EXPECT_EQ(tela.result(), 0);
    EXPECT_FALSE(e.visto.has_value());

    tela.campoInicial()->setText(QStringLiteral("10"));
    tela.campoFinal()->setText(QStringLiteral("12"));
    tela.PorLinha->button(2)->setChecked(true);
    // Two labels per row and no price for the second, non-empty range.
    tela.SemPreco->setChecked(true);
    tela.Gerar();
    ASSERT_TRUE(e.visto.has_value());
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    const relatorio::Pagina &p = e.visto->paginas.at(0);
    EXPECT_TRUE(p.contem(QStringLiteral("FARINHA")));
    EXPECT_TRUE(p.contem(QStringLiteral("000012 "))); // code, blank, no price
    // Two a row: the second row's second label is blank, company line included.
    int empresas = 0;
    for (const QString &t : p.textos())
        empresas += t == QStringLiteral("MERCADO BOA VISTA") ? 1 : 0;
    // Three products give three company lines on two rows of two.
    EXPECT_EQ(empresas, 3);
}

TEST(TelaEtiqueta, TermicaQuantidadeInvalidaViraUm)
{
    Etiquetas e;
    e.produto(QStringLiteral("000001"), QStringLiteral("CAFE"));
    TFormEtiqueta2 tela(&e.banco.logon());
    tela.EditQuantidade->clear();
    // The field holds "0" after typing a letter, and Gerar raises that zero to one label.
    QTest::keyClicks(tela.EditQuantidade, QStringLiteral("a"));
    EXPECT_EQ(tela.EditQuantidade->text(), QStringLiteral("0"));
    tela.Gerar();
    EXPECT_EQ(tela.EditQuantidade->text(), QStringLiteral("1"));
    ASSERT_TRUE(e.visto.has_value());
    // Thermal paper width; the price shown is from the cost.
    EXPECT_EQ(e.visto->papel.largura, 114.6);
    EXPECT_TRUE(e.visto->paginas.at(0).contem(QStringLiteral("R$ 2,50")));
}

TEST(TelaEtiqueta, PaginaComCodigosNasLinhasDoisECinco)
{
    Etiquetas e;
    e.produto(QStringLiteral("000002"), QStringLiteral("ACUCAR"), 1.0, 5.5);
    e.produto(QStringLiteral("XYZ"), QStringLiteral("SAL"), 1.0, 2.0);
    TFormEtiqForm tela(&e.banco.logon());
    tela.Linhas[1]->setText(QStringLiteral("2"));
    // Code "2" is padded to "000002" and " XYZ " is matched despite its spaces; "NAOEXISTE" finds
    // no product.
    tela.Linhas[4]->setText(QStringLiteral(" XYZ "));
    tela.Linhas[6]->setText(QStringLiteral("NAOEXISTE"));
    tela.Imprimir();
    EXPECT_EQ(tela.Linhas[1]->text(), QStringLiteral("000002"));
    ASSERT_TRUE(e.visto.has_value());
    QStringList precos;
    for (const QString &t : e.visto->paginas.at(0).textos())
        if (t.startsWith(QStringLiteral("R$:")))
            precos << t;
    // The price here is the sale price 5.5, written after padding blanks.
    EXPECT_EQ(precos.size(), 8); // four of each known product, the other lines empty
    EXPECT_TRUE(precos.contains(QStringLiteral("R$:        5,50")));
}

TEST(TelaEtiqueta, AjusteGravaOArquivoQueARelatorioLe)
{
    Etiquetas e;
    // The large-label adjustment screen reads and writes the Etiqueta1 file and shows eight
    // fields, 71 in the first.
    TFormAjustaEtiqueta tela(TFormAjustaEtiqueta::Modelo::Grandes);
    EXPECT_EQ(tela.arquivo(), platform::caminho(platform::Arquivo::Etiqueta1));
    ASSERT_EQ(tela.campos().size(), 8u);
    EXPECT_EQ(tela.campos()[0]->text(), QStringLiteral("71"));
    tela.RestaurarPadrao();
    tela.campos()[5]->setText(QStringLiteral("x"));
    // A non-integer field is refused with a warning; after it is corrected, the file holds the
    // restored values with the sixth set to 9.
    tela.Confirmar();
    EXPECT_TRUE(e.dialogos.contem(QStringLiteral("aviso"),
                                  QStringLiteral("Somente informar numeros inteiros")));
    tela.campos()[5]->setText(QStringLiteral("9"));
    tela.Confirmar();
    EXPECT_EQ(AjustesEtiqueta1::Ler(tela.arquivo()).valores(),
              (std::vector<int>{69, 10, 180, 360, 536, 9, 20, 6}));
}

// Each kind of sheet rendered to PDF and read back by a barcode reader.
TEST(PdfEtiquetas, CodigosLidosDeVoltaDoPdf)
{
    QTemporaryDir pasta;
    const std::vector<ProdutoEtiqueta> produtos{
        {QStringLiteral("7891234567895"), QStringLiteral("LEITE"), 3.2, 5.0},
        {QStringLiteral("000123"), QStringLiteral("PAO"), 0.5, 1.0}};
    struct Folha
    {
        const char *nome;
        relatorio::Documento documento;
        QStringList esperados;
    };
    const QString empresa = QStringLiteral("MERCADO");
    std::vector<Folha> folhas;
    // Large labels, one of each, four per row on A4: the valid 13-digit code is drawn as EAN-13,
    // the short one as Code 39.
    folhas.push_back({"grandes",
                      TFormEtiqBar(LinhasEtiquetaGrande(produtos, 1, 4, false), PapelEtiqueta::A4,
                                   4, empresa, AjustesEtiqueta1())
                          .Gerar(),
                      {"CODE-39:000123", "EAN-13:7891234567895"}});
    // Thermal labels draw a non-EAN code in Code 93.
    folhas.push_back({"termicas",
                      TFormArgQui(LinhasEtiquetaTermica(produtos, 1)).Gerar(),
                      {"CODE-93:000123", "EAN-13:7891234567895"}});
    folhas.push_back(
        {"simples",
         TFormEtiqSimpQui(LinhasEtiquetaSimples(produtos), PapelEtiqueta::Carta, AjustesEtiqueta2())
             .Gerar(),
         {"CODE-39:000123", "CODE-39:7891234567895"}});
    folhas.push_back(
        {"pagina",
         TFormEtiqBar3(LinhasEtiquetaPagina({produtos[1]}), empresa, AjustesEtiqueta1()).Gerar(),
         {"CODE-39:000123"}});
    for (const Folha &f : folhas) {
        const QString pdf = pasta.filePath(QString::fromLatin1(f.nome) + QStringLiteral(".pdf"));
        QString erro;
        ASSERT_TRUE(relatorio::exportar(f.documento, relatorio::Formato::Pdf, pdf, &erro))
            << erro.toStdString();
        const auto lidos = lerCodigosDoPdf(pdf);
        // GTEST_SKIP ends the whole test, so once the tools are missing no later sheet is checked.
        if (!lidos)
            GTEST_SKIP() << "pdftoppm or zbarimg not installed";
        EXPECT_EQ(*lidos, f.esperados) << f.nome;
    }
}
