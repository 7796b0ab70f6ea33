/*
 * Tests for two stock voucher reports built from an in-memory grid: TFormEntSaiqui2, the exit
 * order with cost and total columns and a summed total, and TFormEntSaiQui, the entry order with
 * code, product and quantity. Each test sets up the Estoque fixture and fills a GradeMemoria. It
 * then calls Gerar and inspects the resulting Documento through two helpers. detalhes rebuilds the
 * printed detail lines from the positioned text items, and textoItem finds one named item. Rows
 * whose code cell is empty or only spaces are expected to be skipped by both vouchers.
 */
#include "FixtureBalancete.h"

#include "reports/FormEntSaiQui.h"

#include <gtest/gtest.h>

using relatorios::GradeMemoria;
using relatorios::TFormEntSaiQui;
using relatorios::TFormEntSaiqui2;
using relatorios::teste::Estoque;

namespace {

// Texts of the detail lines, one string per line.
QStringList detalhes(const relatorio::Documento &doc)
{
    QStringList linhas;
    for (const relatorio::Pagina &p : doc.paginas) {
        // Starts at -1 so the first detail text of each page, whose top is expected not to be -1,
        // opens a new line; otherwise linhas.last() would run on an empty list.
        qreal topo = -1;
        for (const relatorio::ItemPagina &i : p.itens) {
            if (i.banda != relatorio::TipoBanda::Detalhe ||
                i.tipo != relatorio::ItemPagina::Tipo::Texto)
                continue;
            // Items with the same top coordinate count as one printed line, which relies on a
            // line's items coming one after another in p.itens. For example, tops 10, 10, 10, 22
            // give two lines.
            if (i.area.top() != topo)
                linhas << QString();
            topo = i.area.top();
            // Cells are joined with '|' and there is no separator before the first, so three items
            // give "000001|ARROZ 5KG|2".
            linhas.last() += (linhas.last().isEmpty() ? QString() : QStringLiteral("|")) + i.texto;
        }
    }
    return linhas;
}

QString textoItem(const relatorio::Documento &doc, const QString &nome)
{
    for (const relatorio::Pagina &p : doc.paginas)
        for (const relatorio::ItemPagina &i : p.itens)
            if (i.nome == nome)
                return i.texto;
    // A marker text rather than an empty string, so a missing item cannot pass a comparison with
    // an empty expected value.
    return QStringLiteral("<ausente>");
}

// Blank code cells at the start, in the middle and at the end of the grid.
GradeMemoria gradeComLinhasEmBranco()
{
    GradeMemoria g;
    // A code made only of spaces counts as blank, so this row never reaches the detail lines.
    g.adicionar({QStringLiteral("   "), QStringLiteral("SOBRA"), QStringLiteral("9")});
    g.adicionar({QStringLiteral("000001"), QStringLiteral("ARROZ 5KG"), QStringLiteral("2"),
                 QStringLiteral("21,50"), QStringLiteral("25,00"), QStringLiteral("")});
    // A fully empty row in the middle of the grid.
    g.adicionar({QString(), QString(), QString()});
    // The padded code is expected to print trimmed as "000002".
    g.adicionar({QStringLiteral(" 000002 "), QStringLiteral("FEIJAO 1KG"), QStringLiteral("3"),
                 QStringLiteral("7,00"), QStringLiteral("8,00"), QStringLiteral("25,00")});
    // A decimal-comma quantity, an unreadable cost "abc", an empty fourth cell and a total of "0".
    g.adicionar({QStringLiteral("000003"), QStringLiteral("SAL"), QStringLiteral("1,5"),
                 QStringLiteral("abc"), QStringLiteral(""), QStringLiteral("0")});
    // An empty code at the end; like the other blank-code rows, it is absent from the expected
    // lines.
    g.adicionar({QStringLiteral(""), QStringLiteral("FIM"), QStringLiteral("1")});
    return g;
}

} // namespace

TEST(Vales, SaidaPulaCodigosEmBrancoECalculaTotais)
{
    Estoque e;
    e.empresa();
    const GradeMemoria grade = gradeComLinhasEmBranco();
    TFormEntSaiqui2 vale(&e.l(), grade);
    const relatorio::Documento doc = vale.Gerar();
    // A total cell that reads as a number other than 0 wins; otherwise quantity × cost, an
    // unreadable cost counting 0.
    EXPECT_EQ(detalhes(doc), (QStringList{QStringLiteral("000001|ARROZ 5KG|2|21,50|43,00"),
                                          QStringLiteral("000002|FEIJAO 1KG|3|7,00|25,00"),
                                          QStringLiteral("000003|SAL|1,5|abc|0,00")}));
    // 43,00 + 25,00 + 0,00. ARROZ has an empty total, so it uses 2 × 21,50. FEIJAO's 25,00
    // replaces 3 × 7,00 = 21,00. SAL's "0" falls back to 1,5 × 0, because the unreadable cost
    // counts as 0.
    EXPECT_EQ(textoItem(doc, QStringLiteral("total")), QStringLiteral("68,00"));
    // The title and the word "Saida" mark this as the exit order rather than the entry order.
    EXPECT_TRUE(doc.paginas.front().contem(QStringLiteral("ORDEM DE SAIDA DE MERCADORIA")));
    EXPECT_TRUE(doc.paginas.front().contem(QStringLiteral("Saida")));
    EXPECT_EQ(doc.formatos, 0);
    // The summary resets the running total: a second printout does not double it.
    EXPECT_EQ(textoItem(vale.Gerar(), QStringLiteral("total")), QStringLiteral("68,00"));
}

TEST(Vales, GradeTodaEmBrancoSoImprimeCabecalhoEResumo)
{
    Estoque e;
    e.empresa();
    GradeMemoria grade;
    grade.adicionar({QStringLiteral(" "), QStringLiteral("NADA"), QStringLiteral("1")});
    TFormEntSaiqui2 vale(&e.l(), grade);
    const relatorio::Documento doc = vale.Gerar();
    // Even when every row is skipped, the voucher still yields exactly one page carrying the
    // header and the summary.
    ASSERT_EQ(doc.totalPaginas(), 1);
    EXPECT_TRUE(detalhes(doc).isEmpty());
    EXPECT_EQ(textoItem(doc, QStringLiteral("total")), QStringLiteral("0,00"));
    // The header is expected to carry the company name supplied by the fixture.
    EXPECT_TRUE(doc.paginas.front().contem(QStringLiteral("MERCADO BOA VISTA LTDA")));
    EXPECT_TRUE(doc.paginas.front().contem(QStringLiteral("Almoxarife")));
}

TEST(Vales, EntradaListaCodigoProdutoEQuantidade)
{
    Estoque e;
    e.empresa();
    const GradeMemoria grade = gradeComLinhasEmBranco();
    TFormEntSaiQui vale(&e.l(), grade);
    const relatorio::Documento doc = vale.Gerar();
    // The entry voucher keeps only three cells per line and skips the blank-code rows in the same
    // way as the exit voucher.
    EXPECT_EQ(detalhes(doc), (QStringList{QStringLiteral("000001|ARROZ 5KG|2"),
                                          QStringLiteral("000002|FEIJAO 1KG|3"),
                                          QStringLiteral("000003|SAL|1,5")}));
    const relatorio::Pagina &p = doc.paginas.front();
    for (const char *texto : {"ORDEM DE ENTRADA DE MERCADORIA", "Entrada", "Encarregado",
                              "INSC ESTADUAL", "901.23456-78"})
        EXPECT_TRUE(p.contem(QString::fromUtf8(texto))) << texto;
    // The document is expected to open zoomed to the whole page.
    EXPECT_EQ(doc.zoomInicial, relatorio::ModoZoom::PaginaInteira);

    // The fixture's dialogs record the preview as one "tela" entry instead of showing a window.
    vale.Visualizar();
    ASSERT_EQ(e.dialogos.registros.size(), 1u);
    EXPECT_EQ(e.dialogos.registros[0].tipo, QStringLiteral("tela"));
}
