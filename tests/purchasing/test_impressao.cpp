/*
 * Prints purchase orders through TFormCompraQui and checks the document it builds. An order is
 * read with LerPedidoImpressao, Gerar lays it out into pages, and totais() gives the figures shown
 * on the page. The third test goes through TFormCompras instead, whose preview is caught by the
 * fixture's scripted dialog.
 */
#include "Compras.h"

#include "data/LogonCompras.h"
#include "purchasing/FormCompraQui.h"
#include "purchasing/FormCompras.h"
#include "reports/FixtureBalancete.h"
#include "reports/engine/Exportacao.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace compras;

namespace {

// Order 7: 10 x 2,00 with IPI 10 and ICMS 18, 1 x 5,00 without taxes.
int pedidoSete(Compras &c)
{
    // The counter is set to 6 so that the next order issued is 7.
    c.l().Executar(QStringLiteral("update empresa set scl5 = 6"));
    const int pedido = data::NovoPedidoCompra(c.l());
    data::SalvarCabecalhoCompra(c.l(),
                                {pedido, 7, QDate(2024, 3, 18), QDate(2024, 3, 25),
                                 QStringLiteral("28 DIAS"), QStringLiteral("ENTREGAR PELA MANHA")});
    data::InserirItemCompra(c.l(), pedido, QStringLiteral("000002"), 1, 5, 0, 0);
    // The sixth argument is the ICMS rate and the seventh the IPI rate: 18 and 10 on 10 x 2,00
    // give ICMS 3,6 and IPI 2.
    data::InserirItemCompra(c.l(), pedido, QStringLiteral("000001"), 10, 2, 18, 10);
    return pedido;
}

} // namespace

TEST(ImpressaoPedido, TotaisEGabaritoDoPedidoSete)
{
    Compras c;
    const int pedido = pedidoSete(c);
    ASSERT_EQ(pedido, 7);
    TFormCompraQui impressao(LerPedidoImpressao(c.l(), pedido));
    const relatorio::Documento d = impressao.Gerar();
    // Subtotal is 10 x 2 + 1 x 5 = 25, and the total is 25 + 2 of IPI = 27, with ICMS not added.
    EXPECT_DOUBLE_EQ(impressao.totais().Subtotal, 25);
    EXPECT_DOUBLE_EQ(impressao.totais().IPI, 2);
    EXPECT_DOUBLE_EQ(impressao.totais().ICMS, 3.6);
    EXPECT_DOUBLE_EQ(impressao.totais().Total(), 27);
    ASSERT_EQ(d.totalPaginas(), 1);
    EXPECT_EQ(d.zoomInicial, relatorio::ModoZoom::PaginaInteira);
    // Items by product name: ACUCAR before CAFE.
    const QStringList t = d.paginas[0].textos();
    // Code order would put CAFE (000001) first, so this result shows that items are sorted by
    // name.
    EXPECT_LT(t.indexOf(QStringLiteral("ACUCAR CRISTAL")),
              t.indexOf(QStringLiteral("CAFE TORRADO")));
    // The whole page, exported as text, must match the stored expected file.
    relatorios::teste::ConferirComEsperado(relatorio::exportarTexto(d),
                                           QStringLiteral("pedido_compras.txt"));

    // Odd lines white, even ones light grey; banner and column header in their blues.
    int listras = 0;
    bool banner = false;
    bool colunas = false;
    // The two items give two striped rows, one white and one grey.
    for (const relatorio::ItemPagina &item : d.paginas[0].itens) {
        if (item.fundo == QColor(247, 249, 252) || item.fundo == QColor(Qt::white))
            ++listras;
        banner = banner || item.fundo == QColor(31, 78, 121);
        colunas = colunas || item.fundo == QColor(68, 114, 196);
    }
    EXPECT_EQ(listras, 2);
    EXPECT_TRUE(banner);
    EXPECT_TRUE(colunas);
}

TEST(ImpressaoPedido, SemFornecedorESemItensImprimeAsSecoesVazias)
{
    Compras c;
    const int pedido = data::NovoPedidoCompra(c.l());
    TFormCompraQui impressao(LerPedidoImpressao(c.l(), pedido));
    const relatorio::Documento d = impressao.Gerar();
    ASSERT_EQ(d.totalPaginas(), 1);
    EXPECT_TRUE(d.paginas[0].contem(QStringLiteral("DADOS DO FORNECEDOR")));
    EXPECT_FALSE(d.paginas[0].contem(QStringLiteral("TORREFACAO")));
    EXPECT_TRUE(d.paginas[0].contem(QStringLiteral("MERCADO BOA VISTA LTDA")));
    EXPECT_DOUBLE_EQ(impressao.totais().Total(), 0);
}

TEST(ImpressaoPedido, GerarRelatorioDaTelaMostraAVisualizacao)
{
    Compras c;
    const int pedido = pedidoSete(c);
    // A newer order now exists, so the report must follow the order moved to rather than the
    // latest one.
    data::NovoPedidoCompra(c.l());
    TFormCompras f(&c.l());
    f.irParaPedido(pedido);
    f.GerarRelatorio();
    ASSERT_EQ(c.visto.totalPaginas(), 1);
    // 27,00 is order 7's total.
    EXPECT_TRUE(c.visto.paginas[0].contem(QStringLiteral("27,00")));
    EXPECT_EQ(f.pedidoAtual(), pedido); // the same order is current again
    EXPECT_TRUE(f.BotaoRelatorio->isEnabled());
}
