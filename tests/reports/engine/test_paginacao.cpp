/*
 * Tests of report generation: each builds a report, usually from the Balancete fixture, calls
 * gerar() and inspects the resulting Documento either as per-page lists of printed texts or as
 * positioned ItemPagina entries. The two helpers count the pages holding a text and find the first
 * item with an exact text, so the assertions can check where groups, totals, headers and footers
 * land and at what coordinates. Several tests wrap an existing antesImprimir callback and then
 * call the saved one, which keeps the fixture's own behaviour, such as its running totals.
 * Parameterised suites cover the repetition of group headers and the formatting of field values.
 */
#include "FixtureRelatorio.h"

#include "reports/engine/Medidas.h"
#include "reports/engine/Relatorio.h"

#include <gtest/gtest.h>

using namespace relatorio;
using relatorio::teste::Balancete;

namespace {

// Counts the pages whose text list holds an exact match for texto. A page counts once however many
// of its items repeat the text, so a result of 2 means two distinct pages.
int paginasCom(const Documento &doc, const QString &texto)
{
    int n = 0;
    for (const Pagina &p : doc.paginas)
        n += p.textos().contains(texto) ? 1 : 0;
    return n;
}

// Returns the first item on the page whose text equals texto exactly, or nullptr when none does.
// The pointer refers into pagina.itens and is valid only while that page lives.
const ItemPagina *item(const Pagina &pagina, const QString &texto)
{
    for (const ItemPagina &i : pagina.itens) {
        if (i.texto == texto)
            return &i;
    }
    return nullptr;
}

} // namespace

TEST(Paginacao, GruposTotaisEResumoCaemNasPaginasCertas)
{
    Balancete b;
    const Documento doc = b.relatorio.gerar();

    // The indexed reads below need exactly two pages, so ASSERT stops the test rather than reading
    // past the vector.
    ASSERT_EQ(doc.totalPaginas(), 2);
    const QStringList p1 = doc.paginas[0].textos();
    const QStringList p2 = doc.paginas[1].textos();
    // Eight details fit on page 1; the ninth opens page 2 with the footer of its group.
    EXPECT_TRUE(p1.contains("000008"));
    EXPECT_FALSE(p1.contains("000009"));
    EXPECT_TRUE(p2.contains("000009"));
    // filter matches substrings, so this collects every group-header text on page 1 in print
    // order. Page 2 shows none because group 02 started on page 1.
    EXPECT_EQ(p1.filter("GRUPO ").join('|'), "GRUPO 01|GRUPO 02");
    EXPECT_TRUE(p2.filter("GRUPO ").isEmpty());
    // Group footers add up their own group only; the summary the whole report.
    EXPECT_TRUE(p1.contains("150,00"));
    EXPECT_TRUE(p2.contains("300,00"));
    EXPECT_TRUE(p2.contains("450,00"));
    EXPECT_EQ(paginasCom(doc, "TOTAL GERAL"), 1);
    EXPECT_TRUE(p2.contains("TOTAL GERAL"));
    // Page header, column header and page footer on every page, numbered "n de total".
    EXPECT_EQ(paginasCom(doc, "Balancete de teste"), 2);
    EXPECT_EQ(paginasCom(doc, "VALOR"), 2);
    EXPECT_TRUE(p1.contains("Pagina 1"));
    EXPECT_TRUE(p2.contains("Pagina 2"));
    // Both footers show the final count, so page 1's footer carries a total that is only known
    // once the last page is laid out.
    EXPECT_EQ(paginasCom(doc, "de 2"), 2);
    EXPECT_TRUE(p1.contains("DATA 15/03/2024 14:30:00"));
}

TEST(Paginacao, DetalhesSaoLinhasDoConjuntoNaOrdem)
{
    // The vector gives the record count of each group, so {3} makes a single group of three
    // details.
    Balancete b({3});
    const QStringList textos = b.relatorio.gerar().paginas[0].textos();
    const auto i1 = textos.indexOf("000001");
    const auto i2 = textos.indexOf("000002");
    const auto i3 = textos.indexOf("000003");
    ASSERT_GE(i1, 0);
    EXPECT_LT(i1, i2);
    EXPECT_LT(i2, i3);
    // mid(i1, 3) takes the three texts starting at the first detail. Code, description and value
    // must therefore be adjacent and in that order.
    EXPECT_EQ(textos.mid(i1, 3).join('|'), "000001|PRODUTO 1|10,00");
}

TEST(Paginacao, RodapeDePaginaFicaNoFundoDaPagina)
{
    Balancete b({2});
    const Documento doc = b.relatorio.gerar();
    const ItemPagina *pagina = item(doc.paginas[0], "Pagina 1");
    ASSERT_NE(pagina, nullptr);
    // 100 mm paper, 10 mm bottom margin, 5 mm footer band.
    EXPECT_NEAR(pagina->area.top(), 85.0, 1e-6);
    EXPECT_EQ(pagina->banda, TipoBanda::RodapePagina);
}

// The parameter is the value given to the group's repetirCabecalho flag; the suite below names the
// two cases repete and naoRepete.
class RepeticaoCabecalho : public ::testing::TestWithParam<bool>
{
};

TEST_P(RepeticaoCabecalho, CabecalhoDoGrupoSoSeRepeteQuandoPedido)
{
    const bool repetir = GetParam();
    Balancete b;
    b.grupo().repetirCabecalho = repetir;
    int reimpressoes = 0;
    // The fixture's header callback is saved and called last, so counting reprints keeps whatever
    // the fixture does there. reimpressoes is captured by reference and must outlive gerar().
    auto anterior = b.grupo().cabecalho.antesImprimir;
    b.grupo().cabecalho.antesImprimir = [&](Evento &ev) {
        reimpressoes += ev.reimpressao ? 1 : 0;
        anterior(ev);
    };
    const Documento doc = b.relatorio.gerar();
    ASSERT_EQ(doc.totalPaginas(), 2);
    const QStringList p2 = doc.paginas[1].textos();
    EXPECT_EQ(p2.contains("GRUPO 02"), repetir);
    // With repetition, group 02's header prints once more at the top of page 2, and only that
    // event has reimpressao set.
    EXPECT_EQ(reimpressoes, repetir ? 1 : 0);
    // A reprinted header must not restart the group's running total.
    EXPECT_TRUE(p2.contains("300,00"));
    if (repetir) {
        // The reprinted header must come before the first detail of the new page, record 9.
        EXPECT_LT(p2.indexOf("GRUPO 02"), p2.indexOf("000009"));
    }
}

INSTANTIATE_TEST_SUITE_P(Paginacao, RepeticaoCabecalho, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "repete" : "naoRepete"; });

TEST(Paginacao, CabecalhoDeGrupoNaoFicaSozinhoNoFimDaPagina)
{
    // Two groups of five and two records, with details made 8 mm tall so the arithmetic below
    // holds.
    Balancete b({5, 2});
    b.relatorio.banda(TipoBanda::Detalhe).altura = 8;
    // Page 1 holds header 6 + five details 40 + footer 6 = 52 mm of 60; the next header
    // would fit in the 8 mm left, its first detail would not.
    const Documento doc = b.relatorio.gerar();
    ASSERT_EQ(doc.totalPaginas(), 2);
    EXPECT_FALSE(doc.paginas[0].textos().contains("GRUPO 02"));
    EXPECT_TRUE(doc.paginas[1].textos().contains("GRUPO 02"));

    // The same Relatorio is generated a second time. With manterComDetalhe off, the header may
    // stay alone at the foot of page 1.
    b.grupo().manterComDetalhe = false;
    const Documento solto = b.relatorio.gerar();
    EXPECT_TRUE(solto.paginas[0].textos().contains("GRUPO 02"));
}

TEST(Paginacao, EventoSuprimeBandaSemOcuparEspaco)
{
    Balancete b({5, 4});
    auto soma = b.relatorio.banda(TipoBanda::Detalhe).antesImprimir;
    // The fixture's detail callback is what feeds the totals, so skipping it for odd codes keeps
    // those records out of the sums as well as out of the printout.
    b.relatorio.banda(TipoBanda::Detalhe).antesImprimir = [&](Evento &ev) {
        // Odd codes are left out of the printout and of the totals.
        if (ev.valor("CODIGO").toInt() % 2 == 1) {
            ev.imprimir = false;
            return;
        }
        soma(ev);
    };
    const Documento doc = b.relatorio.gerar();
    // The five odd codes out of nine are suppressed and take no room, so what is left fits on one
    // page.
    ASSERT_EQ(doc.totalPaginas(), 1);
    const QStringList textos = doc.paginas[0].textos();
    EXPECT_FALSE(textos.contains("000001"));
    EXPECT_TRUE(textos.contains("000002"));
    EXPECT_TRUE(textos.contains("60,00"));  // 20 + 40
    EXPECT_TRUE(textos.contains("140,00")); // 60 + 80
    // 200,00 is the summary, 60 + 140, so suppressed details are missing from the grand total too.
    EXPECT_TRUE(textos.contains("200,00"));
}

TEST(Paginacao, EventoDoRelatorioSuprimeTudo)
{
    Balancete b;
    b.relatorio.antesImprimir = [](Evento &ev) {
        // The fixture holds fewer than 100 records, so the report-level event sets imprimir to
        // false and gerar() yields an empty document.
        ev.imprimir = ev.relatorio.dados->totalRegistros() > 100;
    };
    EXPECT_TRUE(b.relatorio.gerar().vazio());
}

TEST(Paginacao, ConjuntoVazioImprimeCabecalhosEResumo)
{
    // The empty vector is spelled out so the call means an empty group list. With no records no
    // group header prints, while the column header and the summary still do.
    Balancete b(std::vector<int>{});
    const Documento doc = b.relatorio.gerar();
    ASSERT_EQ(doc.totalPaginas(), 1);
    const QStringList textos = doc.paginas[0].textos();
    EXPECT_TRUE(textos.contains("VALOR"));
    EXPECT_TRUE(textos.contains("TOTAL GERAL"));
    EXPECT_TRUE(textos.filter("GRUPO").isEmpty());
}

TEST(Paginacao, BandaMaiorQueAPaginaNaoAbrePaginasEmBranco)
{
    TabelaMemoria t({"COD"});
    for (const char *cod : {"A", "B", "C"})
        t.adicionar({cod});
    Relatorio r;
    r.papel = Papel::personalizado(100, 100);
    r.dados = &t;
    // A 95 mm detail on 100 mm paper can never share the body with another band, so each detail
    // must be placed on a page of its own.
    r.banda(TipoBanda::Detalhe, 95).campo("COD", QRectF(0, 0, 20, 5));
    r.banda(TipoBanda::Resumo, 5).rotulo("fim", QRectF(0, 0, 20, 5), "FIM");
    const Documento doc = r.gerar();
    // Each oversized detail gets a page of its own, the summary the next one: no page is
    // ever left without a body band.
    ASSERT_EQ(doc.totalPaginas(), 4);
    EXPECT_EQ(doc.paginas[0].textos(), QStringList{"A"});
    EXPECT_EQ(doc.paginas[1].textos(), QStringList{"B"});
    EXPECT_EQ(doc.paginas[2].textos(), QStringList{"C"});
    EXPECT_EQ(doc.paginas[3].textos(), QStringList{"FIM"});
}

TEST(Paginacao, TituloSoNaPrimeiraPaginaEntreCabecalhoEColunas)
{
    Balancete b({5, 4});
    b.relatorio.banda(TipoBanda::Titulo, 5).rotulo("tit", QRectF(0, 0, 60, 5), "ORDEM DE ENTRADA");
    const Documento doc = b.relatorio.gerar();
    // Five plus four details run past one page, which is what lets the test show that the title is
    // not repeated.
    ASSERT_GE(doc.totalPaginas(), 2);
    EXPECT_EQ(paginasCom(doc, "ORDEM DE ENTRADA"), 1);
    const QStringList p1 = doc.paginas[0].textos();
    EXPECT_LT(p1.indexOf("Balancete de teste"), p1.indexOf("ORDEM DE ENTRADA"));
    EXPECT_LT(p1.indexOf("ORDEM DE ENTRADA"), p1.indexOf("VALOR"));
}

TEST(Paginacao, GruposAninhadosFechamDoMaisInternoParaFora)
{
    TabelaMemoria t({"A", "B", "X"});
    t.adicionar({"1", "a", 1});
    t.adicionar({"1", "b", 2});
    t.adicionar({"2", "b", 3});
    Relatorio r;
    r.dados = &t;
    for (const char *campo : {"A", "B"}) {
        Grupo &g = r.adicionarGrupo(campo);
        g.cabecalho.altura = g.rodape.altura = 5;
        // Text set on a campo prints before its value, so headers read +A=1 and footers -A=1, and
        // the open and close order shows in one joined string.
        g.cabecalho.campo(campo, QRectF(0, 0, 20, 5)).texto = QStringLiteral("+%1=").arg(campo);
        g.rodape.campo(campo, QRectF(0, 0, 20, 5)).texto = QStringLiteral("-%1=").arg(campo);
    }
    r.banda(TipoBanda::Detalhe, 5).campo("X", QRectF(0, 0, 20, 5));
    const QStringList textos = r.gerar().paginas[0].textos();
    // The outer group changing also closes and reopens the inner one, even on equal values.
    EXPECT_EQ(textos.join(' '), "+A=1 +B=a 1 -B=a +B=b 2 -B=b -A=1 +A=2 +B=b 3 -B=b -A=2");
}

TEST(Paginacao, EtiquetasEmColunasEnchemDaEsquerdaParaADireitaEDepoisParaBaixo)
{
    TabelaMemoria t({"COD"});
    for (int i = 1; i <= 8; ++i)
        t.adicionar({QStringLiteral("E%1").arg(i)});
    Relatorio r;
    r.papel = Papel::personalizado(100, 60);
    r.margens = {5, 5, 5, 5}; // 90 x 50 mm of body
    r.dados = &t;
    Banda &etiqueta = r.banda(TipoBanda::Detalhe, 20);
    etiqueta.colunas = 3;
    etiqueta.espacoColunas = 3; // columns of 28 mm
    etiqueta.campo("COD", QRectF(1, 1, 20, 5));
    r.banda(TipoBanda::Resumo, 5).rotulo("fim", QRectF(0, 0, 20, 5), "FIM");

    const Documento doc = r.gerar();
    // Two rows of three fit in 50 mm; the third row (E7, E8) goes to page 2.
    ASSERT_EQ(doc.totalPaginas(), 2);
    const Pagina &p1 = doc.paginas[0];
    // Columns are (90 - 2 * 3) / 3 = 28 mm wide. Lefts are margin 5 plus field offset 1 = 6, then
    // 6 + 28 + 3 = 37 and 37 + 31 = 68.
    const double xs[] = {6, 37, 68};
    for (int i = 0; i < 6; ++i) {
        const ItemPagina *e = item(p1, QStringLiteral("E%1").arg(i + 1));
        ASSERT_NE(e, nullptr) << i;
        EXPECT_NEAR(e->area.left(), xs[i % 3], 1e-6) << i;
        // Rows are 20 mm tall: 5 margin + 1 offset = 6 for the first row and 26 for the second.
        EXPECT_NEAR(e->area.top(), 6 + 20 * (i / 3), 1e-6) << i;
    }
    const ItemPagina *e8 = item(doc.paginas[1], "E8");
    ASSERT_NE(e8, nullptr);
    // E7 starts column one again on page 2, so E8 sits in column two at 37.
    EXPECT_NEAR(e8->area.left(), 37, 1e-6);
    // The summary starts under the half-filled row, not beside it.
    const ItemPagina *fim = item(doc.paginas[1], "FIM");
    ASSERT_NE(fim, nullptr);
    // 5 mm margin plus one 20 mm row gives 25. There is no offset, because the label sits at 0.
    EXPECT_NEAR(fim->area.top(), 25, 1e-6);
}

// One formatting case. nome labels the generated test, valor is the single record's V value,
// comCallback says whether a formato lambda is installed, and esperado is the first text expected
// on page 1.
struct CasoFormato
{
    const char *nome;
    QVariant valor;
    QString mascara;
    bool comCallback;
    QString esperado;
};

class FormatoCampo : public ::testing::TestWithParam<CasoFormato>
{
};

TEST_P(FormatoCampo, TextoDoCampo)
{
    const CasoFormato &c = GetParam();
    TabelaMemoria t({"V"});
    t.adicionar({c.valor});
    Relatorio r;
    r.dados = &t;
    r.formatador = relatorio::teste::formatadorTeste;
    // The field is bound as "v" while the column is "V"; the nomeIgnoraCaixa case relies on that
    // lookup ignoring case.
    Elemento &e = r.banda(TipoBanda::Detalhe, 5).campo("v", QRectF(0, 0, 40, 5), c.mascara);
    if (c.comCallback)
        e.formato = [](const QVariant &v) { return QStringLiteral("[%1]").arg(v.toString()); };
    // value(0) returns an empty string when the page has no texts, so the nulo case passes whether
    // a null value prints an empty item or none.
    EXPECT_EQ(r.gerar().paginas[0].textos().value(0), c.esperado);
}

// The expected texts are those formatadorTeste produces: comma decimals and dot thousands for
// #,##0.00, an angle-bracket form for 0000, and dd/MM/yyyy dates.
INSTANTIATE_TEST_SUITE_P(
    Paginacao, FormatoCampo,
    ::testing::Values(CasoFormato{"mascara", 1234.5, "#,##0.00", false, "1.234,50"},
                      CasoFormato{"outraMascara", 7, "0000", false, "<0000:7>"},
                      CasoFormato{"callbackVenceMascara", 7, "0000", true, "[7]"},
                      CasoFormato{"semMascaraReal", 2.5, "", false, "2,5"},
                      CasoFormato{"semMascaraData", QDate(2024, 1, 2), "", false, "02/01/2024"},
                      CasoFormato{"nulo", QVariant(), "", false, ""},
                      CasoFormato{"nomeIgnoraCaixa", QStringLiteral("abc"), "", false, "abc"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(Paginacao, CampoDeOutroConjuntoLeSuaPrimeiraLinha)
{
    TabelaMemoria empresa({"EMPRESA"});
    empresa.adicionar({"ACME LTDA"});
    Balancete b({2});
    Banda &cabecalho = b.relatorio.banda(TipoBanda::CabecalhoPagina);
    // Giving the field its own dados points it at the one-row empresa table instead of the
    // report's records, so the page header shows that table's first row.
    cabecalho.campo("EMPRESA", QRectF(0, 5, 60, 5)).dados = &empresa;
    EXPECT_TRUE(b.relatorio.gerar().paginas[0].textos().contains("ACME LTDA"));
}

TEST(Paginacao, LarguraAutomaticaPenduraNoPontoDoAlinhamento)
{
    Relatorio r;
    Banda &banda = r.banda(TipoBanda::Resumo, 10);
    // Zero width and height ask for an automatic size. x is the anchor, read as the left edge,
    // right edge or centre according to alinhamento.
    banda.rotulo("esq", QRectF(20, 0, 0, 0), "ESQUERDA");
    banda.rotulo("dir", QRectF(80, 0, 0, 0), "DIREITA").alinhamento = Qt::AlignRight;
    banda.rotulo("meio", QRectF(50, 5, 0, 0), "MEIO").alinhamento = Qt::AlignHCenter;
    const Pagina pagina = r.gerar().paginas[0];
    const QFont fonte = r.fonte();
    const ItemPagina *esq = item(pagina, "ESQUERDA");
    const ItemPagina *dir = item(pagina, "DIREITA");
    const ItemPagina *meio = item(pagina, "MEIO");
    ASSERT_TRUE(esq && dir && meio);
    EXPECT_NEAR(esq->area.left(), 30, 1e-6); // 10 mm margin
    EXPECT_NEAR(esq->area.width(), medirTexto(fonte, "ESQUERDA").width(), 1e-6);
    EXPECT_GT(esq->area.width(), 5);
    // 80 + 10 mm margin = 90 for the right edge of DIREITA; 50 + 10 = 60 for the centre of MEIO.
    EXPECT_NEAR(dir->area.right(), 90, 1e-6);
    EXPECT_NEAR(meio->area.center().x(), 60, 1e-6);
    EXPECT_NEAR(esq->area.height(), medirTexto(fonte, "X").height(), 1e-6);
}

TEST(Paginacao, PapelEOrientacao)
{
    Relatorio r;
    r.papel = Papel::carta();
    r.margens = {10, 10, 10, 10};
    // Letter is 215.9 x 279.4 mm, so the portrait width is 215.9 - 20 = 195.9 and the landscape
    // width is 279.4 - 20 = 259.4.
    EXPECT_NEAR(r.larguraUtil(), 195.9, 1e-9);
    r.orientacao = Orientacao::Paisagem;
    EXPECT_NEAR(r.larguraUtil(), 259.4, 1e-9);
    r.banda(TipoBanda::Resumo, 5).rotulo("x", QRectF(0, 0, 10, 5), "x");
    const Documento doc = r.gerar();
    // The generated document reports the landscape size, with width and height swapped.
    EXPECT_EQ(doc.tamanho(), QSizeF(279.4, 215.9));
    EXPECT_EQ(Papel::personalizado(114.6, 21.7).tamanhoPagina().size(QPageSize::Millimeter),
              QSizeF(114.6, 21.7));
    EXPECT_EQ(Papel::a4().tamanhoPagina().id(), QPageSize::A4);
    EXPECT_EQ(Papel::carta().tamanhoPagina().id(), QPageSize::Letter);
}

TEST(Paginacao, EventoMudaLegendaFiguraEVisibilidadePorRegistro)
{
    TabelaMemoria t({"COD"});
    t.adicionar({"A"});
    t.adicionar({""});
    Relatorio r;
    r.dados = &t;
    Banda &d = r.banda(TipoBanda::Detalhe, 10);
    Elemento &rotulo = d.rotulo("cod", QRectF(0, 0, 20, 5), "");
    Elemento &figura = d.figura("barras", QRectF(20, 0, 30, 5));
    // The callback runs once per record and mutates shared Elemento objects, so it sets every
    // value on each call. The second record's empty code hides the figure and leaves "Cod: ".
    d.antesImprimir = [&](Evento &ev) {
        const QString cod = ev.valor("COD").toString();
        rotulo.texto = "Cod: " + cod;
        figura.visivel = !cod.isEmpty();
        QImage img(30, 5, QImage::Format_RGB32);
        img.fill(Qt::black);
        figura.figura = img;
    };
    const Pagina p = r.gerar().paginas[0];
    int figuras = 0;
    for (const ItemPagina &i : p.itens)
        figuras += i.tipo == ItemPagina::Tipo::Figura ? 1 : 0;
    // Only record A makes the figure visible, so exactly one figure item is laid out.
    EXPECT_EQ(figuras, 1);
    EXPECT_EQ(p.textos().join('|'), "Cod: A|Cod: ");
}
