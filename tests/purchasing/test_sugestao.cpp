// The purchase suggestion on a small ledger: coffee sells 1 a day and comes in boxes of 12,
// milk has no exits but a minimum of 10, sugar has stock enough. The screen is driven by keys
// and the orders it makes are read back.
#include "Compras.h"

#include "data/ErroDados.h"
#include "data/LogonCompras.h"
#include "purchasing/DadosSugestao.h"
#include "purchasing/FormSugestao.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace compras;

namespace {

// Today is 20/03/2024 (Compras). CAFE (000001, supplier 7): 100 in long ago, 90 out in the last
// 90 days, balance 10, a remembered box of 12. ACUCAR (000002, supplier 7): 50 in, no exits.
// LEITE (000003, supplier 8): nothing moved, minimum 10.
struct Sugestao : Compras
{
    Sugestao()
    {
        for (const char *sql :
             {"update produtos set fornecedor = 7 where codigo in ('000001', '000002')",
              "update produtos set fornecedor = 8, minimo = 10 where codigo = '000003'",
              "insert into estfic (id, codigo, data, entrada, saida) values (1, '000001', "
              "'2023-01-01', 100, 0)",
              "insert into estfic (id, codigo, data, entrada, saida) values (2, '000001', "
              "'2024-01-10', 0, 60)",
              "insert into estfic (id, codigo, data, entrada, saida) values (3, '000001', "
              "'2024-03-20', 0, 30)",
              // Outside the 90 days: does not count as an exit of the period.
              "insert into estfic (id, codigo, data, entrada, saida) values (4, '000001', "
              "'2023-12-01', 0, 0)",
              "insert into estfic (id, codigo, data, entrada, saida) values (5, '000002', "
              "'2023-01-01', 50, 0)",
              "insert into nfeprod (fornecedor, cprod, produto, fator, ignorar) values (7, "
              "'CX-CAFE', '000001', 12, 'N')"})
            l().Executar(QString::fromLatin1(sql));
    }
    std::map<QString, double> sugeridas(int dias = 90, int fornecedor = 0)
    {
        std::map<QString, double> r;
        for (const LinhaSugestao &s :
             LerSugestaoCompra(l(), {dias, 30, fornecedor, platform::Relogio::hoje()}))
            r[s.Codigo] = s.Sugerida;
        return r;
    }
};

using Mapa = std::map<QString, double>;

} // namespace

TEST(SugestaoCompra, SaidasPrazoMinimoPedidosEEmbalagem)
{
    Sugestao s;
    // Coffee: 1 a day x (7 + 30) = 37 - 10 = 27, up to three boxes: 36. Milk: its minimum.
    EXPECT_EQ(s.sugeridas(), (Mapa{{"000001", 36}, {"000003", 10}}));
    EXPECT_EQ(s.sugeridas(90, 8), (Mapa{{"000003", 10}}));
    // Over 30 days only the 30 of today count: still 1 a day.
    EXPECT_EQ(s.sugeridas(30), (Mapa{{"000001", 36}, {"000003", 10}}));
    // A supplier that takes 20 days: 50 - 10 = 40, four boxes.
    GravarPrazoFornecedor(s.l(), 7, 20);
    EXPECT_EQ(PrazoFornecedor(s.l(), 7), 20);
    EXPECT_EQ(s.sugeridas(), (Mapa{{"000001", 48}, {"000003", 10}}));
    // An open order counts as stock on its way; once received it is stock itself.
    const int pedido = data::NovoPedidoCompra(s.l());
    data::AtualizarFornecedorCompra(s.l(), pedido, 8);
    data::InserirItemCompra(s.l(), pedido, QStringLiteral("000003"), 4, 3.2, 0, 0);
    EXPECT_EQ(s.sugeridas()[QStringLiteral("000003")], 6);
    EXPECT_THROW(GravarPrazoFornecedor(s.l(), 7, -1), data::ErroDados);
}

// Enter walks the options and calculates; the grid stands on the first product's "Sugerido"
// (milk, supplier 8 comes first by name); 12 typed over it; Ctrl+Enter makes one order per
// supplier with the products' costs. The suggestion is then computed again: nothing is left.
TEST(SugestaoCompra, TelaGeraUmPedidoPorFornecedor)
{
    Sugestao s;
    TFormSugestao f(&s.l());
    ASSERT_TRUE(MostrarAtiva(&f));
    ASSERT_EQ(QApplication::focusWidget(), f.EditDias);
    ASSERT_TRUE(Teclar(QStringLiteral("{Enter}{Enter}{Enter}")));
    ASSERT_EQ(f.Grade->rowCount(), 4);
    EXPECT_EQ(f.Grade->item(0, 0)->text(),
              QStringLiteral("Fornecedor 8 - LATICINIOS SUL (prazo 7 dias)"));
    EXPECT_EQ(f.Grade->item(1, 0)->text(), QStringLiteral("000003"));
    EXPECT_EQ(f.Grade->item(3, 0)->text(), QStringLiteral("000001"));
    EXPECT_EQ(f.Grade->item(3, 7)->text(), QStringLiteral("12"));
    EXPECT_EQ(f.Grade->item(3, 8)->text(), QStringLiteral("36"));
    EXPECT_EQ(QApplication::focusWidget(), f.Grade);
    EXPECT_EQ(f.Grade->currentRow(), 1);
    EXPECT_EQ(f.EditPrazo->text(), QStringLiteral("7"));

    ASSERT_TRUE(Teclar(QStringLiteral("12{Enter}{Ctrl+Enter}")));
    EXPECT_TRUE(s.dialogos.registros.empty()) << s.dialogos.registros.back().texto.toStdString();
    EXPECT_EQ(s.contar(QStringLiteral("select count(*) from compras where obs = 'SUGESTAO DE "
                                      "COMPRA' and data = '2024-03-20'")),
              2);
    EXPECT_EQ(s.contar(QStringLiteral("select count(*) from compped i join compras c on "
                                      "c.codigo = i.codped where c.forne = 8 and i.codigo = "
                                      "'000003' and i.quant = 12 and i.custo = 3.2")),
              1);
    EXPECT_EQ(s.contar(QStringLiteral("select count(*) from compped i join compras c on "
                                      "c.codigo = i.codped where c.forne = 7 and i.codigo = "
                                      "'000001' and i.quant = 36 and i.custo = 2")),
              1);
    EXPECT_EQ(f.situacao(), QStringLiteral("Pedido(s) gerado(s): 1, 2."));
    EXPECT_EQ(f.Grade->rowCount(), 0);
}

// A product without a cost cannot be ordered: nothing is written and the user is told which.
TEST(SugestaoCompra, ProdutoSemCustoNaoGeraNada)
{
    Sugestao s;
    s.l().Executar(QStringLiteral("update produtos set custo = 0 where codigo = '000001'"));
    TFormSugestao f(&s.l());
    ASSERT_TRUE(MostrarAtiva(&f));
    ASSERT_TRUE(Teclar(QStringLiteral("{Enter}{Enter}{Enter}{Ctrl+Enter}")));
    ASSERT_FALSE(s.dialogos.registros.empty());
    EXPECT_TRUE(s.dialogos.registros.back().texto.contains(
        QStringLiteral("O produto 000001 não tem custo")))
        << s.dialogos.registros.back().texto.toStdString();
    EXPECT_EQ(s.contar(QStringLiteral("select count(*) from compras")), 0);
}
