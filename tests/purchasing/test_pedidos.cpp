/*
 * Checks purchase orders at two levels. The first is the data functions that number, fill and
 * delete orders. The second is the screens (TFormCompras, its item dialogs and TFormVerPedComp),
 * driven through the fixture's scripted dialogs. Numbers come from the company's scl5 counter, and
 * item rates are stored as whole percentages. The order screen saves its header before the item
 * dialog opens and shows updated totals after each item change.
 */
#include "Compras.h"

#include "data/LogonCompras.h"
#include "purchasing/FormCompras.h"
#include "purchasing/FormItensCompra.h"
#include "purchasing/FormVerPedComp.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace compras;

TEST(Pedidos, NumeroVemDoContadorENuncaSeRepete)
{
    Compras c;
    // With a null counter, numbering starts at 1 and the count is kept in scl5 from then on.
    c.l().Executar(QStringLiteral("update empresa set scl5 = null"));
    EXPECT_EQ(data::NovoPedidoCompra(c.l()), 1);
    EXPECT_EQ(c.numero(QStringLiteral("select scl5 from empresa")), 1);
    EXPECT_EQ(data::NovoPedidoCompra(c.l()), 2);
    data::ExcluirPedidoCompra(c.l(), 2);
    EXPECT_EQ(data::NovoPedidoCompra(c.l()), 3); // the deleted number is not issued again
    // Orders 1 and 3 remain, and order 2 stays gone.
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from compras where codigo in (1, 3)")), 2);
}

TEST(Pedidos, ExcluirPedidoLevaTodosOsSeusItensESoEles)
{
    Compras c;
    const int a = data::NovoPedidoCompra(c.l());
    const int b = data::NovoPedidoCompra(c.l());
    for (const char *codigo : {"000003", "000001", "000002"})
        data::InserirItemCompra(c.l(), a, QString::fromLatin1(codigo), 1, 1, 0, 0);
    data::InserirItemCompra(c.l(), b, QStringLiteral("000001"), 1, 1, 0, 0);
    data::ExcluirPedidoCompra(c.l(), a);
    // Only b's single item and b's own order are left.
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from compped")), 1);
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from compped where codped = %1").arg(b)), 1);
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from compras")), 1);
}

TEST(Pedidos, AliquotasSaoPercentuaisInteirosComMeioParaOPar)
{
    // Each pair is a typed rate and the stored whole percentage. 12.5 goes down to 12 and 13.5 up
    // to 14, so ties go to the even neighbour.
    const std::pair<double, int> casos[] = {{12.4, 12}, {12.6, 13}, {12.5, 12}, {13.5, 14}, {0, 0}};
    Compras c;
    const int pedido = data::NovoPedidoCompra(c.l());
    for (const auto &[digitado, gravado] : casos) {
        // One item at a time, so each select reads just that item.
        c.l().Executar(QStringLiteral("delete from compped"));
        data::InserirItemCompra(c.l(), pedido, QStringLiteral("000001"), 1, 1, digitado, digitado);
        EXPECT_EQ(c.numero(QStringLiteral("select ipi from compped")), gravado) << digitado;
        EXPECT_EQ(c.numero(QStringLiteral("select icm from compped")), gravado) << digitado;
    }
}

TEST(Pedidos, TelaCriaPedidoInsereItemETotaliza)
{
    Compras c;
    TFormCompras f(&c.l());
    EXPECT_TRUE(f.EditPedido->text().isEmpty());
    f.InserirItem(); // no order: nothing happens
    // No dialog or message was recorded.
    EXPECT_TRUE(c.dialogos.registros.empty());

    // Queues one "S" answer for a message box on the way to the new order.
    c.dialogos.respostasMensagem = {QStringLiteral("S")};
    f.NovoPedido();
    ASSERT_EQ(f.EditPedido->text(), QStringLiteral("1"));
    // A two-digit year is accepted and saved as 2024, as the header check below shows.
    f.EditData->setText(QStringLiteral("20/03/24"));
    f.EditEntrega->setText(QStringLiteral("27/03/2024"));
    f.EditPrazo->setText(QStringLiteral("30 DIAS"));
    f.EditFornecedor->setText(QStringLiteral("7"));
    // Leaving the field looks up supplier code 7 and shows its name.
    f.SairDoFornecedor();
    EXPECT_EQ(f.RotuloFornecedor->text(), QStringLiteral("TORREFACAO SERRA"));

    // The dialog plays the user: product 1 (its cost proposed), 10 units at 2, IPI 15.
    c.dialogos.aoExibirTela = [](QDialog &d) {
        auto *item = qobject_cast<TFormItemCompra *>(&d);
        if (!item)
            return int(QDialog::Rejected);
        item->EditProduto->setText(QStringLiteral("1"));
        item->SairDoProduto();
        EXPECT_EQ(item->RotuloNome->text(), QStringLiteral("CAFE TORRADO"));
        EXPECT_EQ(item->EditCusto->text(), QStringLiteral("2,00"));
        item->EditQuantidade->setText(QStringLiteral("10"));
        item->EditIPI->setText(QStringLiteral("15"));
        item->Confirmar();
        return item->result();
    };
    f.InserirItem();
    EXPECT_EQ(f.ModeloItens->rowCount(), 1);
    // 10 x 2,00 = 20,00, and IPI at 15 % adds 3,00, for a total of 23,00.
    EXPECT_EQ(f.RotuloTotalPedido->text(), QStringLiteral("20,00"));
    EXPECT_EQ(f.RotuloTotalIPI->text(), QStringLiteral("3,00"));
    EXPECT_EQ(f.RotuloTotal->text(), QStringLiteral("23,00"));
    // The header was saved before the dialog opened.
    EXPECT_EQ(c.contar(QStringLiteral(
                  "select count(*) from compras where codigo = 1 and forne = 7 and "
                  "data = '2024-03-20' and entrega = '2024-03-27' and prazo = '30 DIAS'")),
              1);

    // Altering keeps the item's own cost; a quantity that is not a number is refused (it was
    // once stored as 0) and the item keeps what it had until a real one is typed.
    c.dialogos.aoExibirTela = [](QDialog &d) {
        auto *item = qobject_cast<TFormAltItens *>(&d);
        if (!item)
            return int(QDialog::Rejected);
        EXPECT_EQ(item->EditProduto->text(), QStringLiteral("000001"));
        EXPECT_EQ(item->RotuloCustoAnterior->text(), QStringLiteral("2,00"));
        // Comma decimals are accepted, so 3,5 is stored as 3.5.
        item->EditCusto->setText(QStringLiteral("3,5"));
        item->EditQuantidade->setText(QStringLiteral("abc"));
        item->Confirmar();
        EXPECT_EQ(item->result(), 0);
        item->EditQuantidade->setText(QStringLiteral("4"));
        item->Confirmar();
        return item->result();
    };
    f.AlterarItem();
    EXPECT_TRUE(
        c.dialogos.contem(QStringLiteral("mensagem"),
                          QStringLiteral("Valor inválido em \"Quantidade\": abc não é um número.\n"
                                         "Digite um número maior que zero (ex.: 2,5).")));
    EXPECT_EQ(
        c.contar(QStringLiteral("select count(*) from compped where quant = 4 and custo = 3.5 "
                                "and ipi = 15")),
        1);
    // 4 x 3,50 = 14,00, plus 15 % IPI of 2,10, gives 16,10.
    EXPECT_EQ(f.RotuloTotal->text(), QStringLiteral("16,10"));

    // Answers yes to the delete confirmation.
    c.dialogos.respostasMensagem = {QStringLiteral("S")};
    f.ExcluirItem();
    EXPECT_EQ(f.ModeloItens->rowCount(), 0);
}

TEST(Pedidos, DataInvalidaNaoSalvaOCabecalho)
{
    Compras c;
    const int pedido = data::NovoPedidoCompra(c.l());
    TFormCompras f(&c.l());
    ASSERT_EQ(f.pedidoAtual(), pedido);
    // 31 February does not exist, so Confirme stops before saving.
    f.EditData->setText(QStringLiteral("31/02/24"));
    f.EditPrazo->setText(QStringLiteral("A VISTA"));
    f.Confirme();
    EXPECT_TRUE(c.dialogos.contem(QStringLiteral("erro"),
                                  QStringLiteral("'31/02/24' não é uma data válida.")));
    // prazo is still null, which shows the header was not written.
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from compras where prazo is null")), 1);
    EXPECT_EQ(f.EditPrazo->text(), QStringLiteral("A VISTA")); // still being edited
}

TEST(Pedidos, PendentesDoMaisNovoParaOMaisAntigo)
{
    Compras c;
    for (int i = 0; i < 3; ++i)
        data::NovoPedidoCompra(c.l());
    // Order 2 gets supplier code 8.
    data::AtualizarFornecedorCompra(c.l(), 2, 8);
    {
        TFormVerPedComp d(&c.l());
        ASSERT_EQ(d.Modelo->rowCount(), 3);
        // Newest first: order 3 is on top, with order 2 below it showing supplier 8's name.
        EXPECT_EQ(d.Modelo->linha(0).value(QStringLiteral("CODIGO")).toInt(), 3);
        EXPECT_EQ(d.Modelo->linha(1).value(QStringLiteral("FORNENOME")).toString(),
                  QStringLiteral("LATICINIOS SUL"));
        d.Grade->selectRow(1);
        d.Selecionar();
        // The chosen order is passed back through the session as text.
        EXPECT_EQ(data::Sessao().CodigoSelecionado, QStringLiteral("2"));
    }
    {
        // Cancelling after moving to the third order returns nothing.
        TFormVerPedComp d(&c.l());
        d.Grade->selectRow(2);
        d.reject();
        // The value was "2" after the first dialog, so this dialog cleared it.
        EXPECT_TRUE(data::Sessao().CodigoSelecionado.isEmpty());
    }
    c.l().Executar(QStringLiteral("delete from compras"));
    TFormVerPedComp vazio(&c.l());
    EXPECT_EQ(vazio.Modelo->rowCount(), 0);
    // With no rows, selecting returns nothing.
    vazio.Selecionar();
    EXPECT_TRUE(data::Sessao().CodigoSelecionado.isEmpty());
}
