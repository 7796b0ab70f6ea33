// The purchasing rules as values: where an order stands, how an invoice's quantities are
// credited to its orders, and how much the purchase suggestion asks for.
#include "purchasing/RegrasCompras.h"

#include <gtest/gtest.h>

using namespace compras;

namespace {

ItemRecebimento item(const char *codigo, double pedida, double recebida, double custo = 0)
{
    return {QString::fromLatin1(codigo), QString(), pedida, recebida, custo};
}

} // namespace

TEST(RegrasCompras, SituacaoDoPedido)
{
    const struct
    {
        const char *nome;
        std::vector<ItemRecebimento> itens;
        SituacaoPedido esperada;
    } casos[] = {
        {"sem itens", {}, SituacaoPedido::Aberto},
        {"nada chegou", {item("A", 10, 0), item("B", 5, 0)}, SituacaoPedido::Aberto},
        {"um produto inteiro, outro nada",
         {item("A", 10, 10), item("B", 5, 0)},
         SituacaoPedido::Parcial},
        {"parte de um produto", {item("A", 10, 4)}, SituacaoPedido::Parcial},
        {"tudo", {item("A", 10, 10), item("B", 5, 5)}, SituacaoPedido::Recebido},
        {"mais do que o pedido", {item("A", 10, 12)}, SituacaoPedido::Recebido},
        // Quantities summed as doubles: 0,1 + 0,2 received of 0,3 is all of it.
        {"soma de decimais", {item("A", 0.3, 0.1 + 0.2)}, SituacaoPedido::Recebido},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoSituacao(SituacaoDoPedido(c.itens)), TextoSituacao(c.esperada)) << c.nome;
}

TEST(RegrasCompras, ValorAReceberIgnoraOQueChegouAMais)
{
    EXPECT_DOUBLE_EQ(ValorAReceber({item("A", 10, 4, 2.5), item("B", 3, 5, 100)}), 15.0);
    EXPECT_DOUBLE_EQ(ValorAReceber({item("A", 10, 10, 2.5)}), 0.0);
}

TEST(RegrasCompras, RecebimentoAtribuidoAosPedidosDoMaisAntigo)
{
    const std::vector<PedidoEmAberto> pedidos = {
        {3, {item("A", 10, 6), item("B", 2, 0)}},
        {5, {item("A", 8, 0), item("C", 1, 0)}},
    };
    struct Caso
    {
        const char *nome;
        std::map<QString, double> recebido;
        std::vector<Atribuicao> esperado;
    };
    const Caso casos[] = {
        // Order 3 lacks 4 of A: it takes those first, order 5 the rest.
        {"divide entre os pedidos", {{"A", 10}, {"B", 2}}, {{3, "A", 4}, {3, "B", 2}, {5, "A", 6}}},
        {"mais que todos os pedidos", {{"A", 50}}, {{3, "A", 4}, {5, "A", 8}}},
        {"produto que nenhum pedido tem", {{"Z", 3}}, {}},
        {"parte de um pedido", {{"C", 0.5}}, {{5, "C", 0.5}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<Atribuicao> r = AtribuirRecebimento(pedidos, c.recebido);
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].Pedido, c.esperado[i].Pedido);
            EXPECT_EQ(r[i].Codigo, c.esperado[i].Codigo);
            EXPECT_DOUBLE_EQ(r[i].Quantidade, c.esperado[i].Quantidade);
        }
    }
}

TEST(RegrasCompras, QuantidadeSugerida)
{
    struct Caso
    {
        const char *nome;
        BaseSugestao base;
        double esperada;
    };
    // Saidas, Dias, Prazo, Cobertura, Minimo, Saldo, EmPedido, Embalagem
    const Caso casos[] = {
        // 90 out in 90 days: 1 a day x (7 + 30) = 37, less the 10 in stock.
        {"saida diaria vezes prazo mais cobertura", {90, 90, 7, 30, 0, 10, 0, 0}, 27},
        {"o que esta em pedido desconta", {90, 90, 7, 30, 0, 10, 20, 0}, 7},
        {"estoque suficiente", {90, 90, 7, 30, 0, 40, 0, 0}, 0},
        {"sem saidas mas abaixo do minimo", {0, 90, 7, 30, 12, 5, 0, 0}, 7},
        {"minimo menor que a necessidade", {90, 90, 7, 30, 12, 0, 0, 0}, 37},
        // A negative balance is owed to someone: it is bought too.
        {"saldo negativo", {0, 90, 7, 30, 10, -4, 0, 0}, 14},
        // 10 out in 30 days: 1/3 a day x 37 = 12,33, up to 13, then to two boxes of 12.
        {"arredonda para a embalagem", {10, 30, 7, 30, 0, 0, 0, 12}, 24},
        {"fracao sobe para a unidade", {10, 30, 7, 30, 0, 0, 0, 0}, 13},
        {"embalagem de um nao muda nada", {10, 30, 7, 30, 0, 0, 0, 1}, 13},
        {"prazo do fornecedor maior", {30, 30, 20, 10, 0, 0, 0, 0}, 30},
        {"meia unidade sobe", {60, 60, 7, 30, 0, 0.5, 0, 0}, 37},
        {"dias zero vale um", {5, 0, 1, 1, 0, 0, 0, 0}, 10},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(QuantidadeSugerida(c.base), c.esperada) << c.nome;
}
