// What an invoice brings, once booked: the orders it receives (typed by hand from an imported
// order, or an NF-e linked to one of the supplier's open orders) and the labels of its goods.
// The screens are driven by keys; what each order received is read back from the database.
#include "data/Logon.h"
#include "data/LogonCompras.h"
#include "data/Sessao.h"
#include "labels/FormEtiqueta.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "purchasing/DadosRecebimento.h"
#include "purchasing/FormVerPedComp.h"
#include "stock/DadosNFe.h"
#include "stock/FormImpNFe.h"
#include "stock/FormNFEntrada.h"
#include "support/BancoTeste.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace estoque;

namespace {

// The shop of the test invoices (its CNPJ, supplier 7 that issues nfe_autorizada.xml, the
// invoice's three products and the remembered box of 12 for LT-01) and the scripted dialogs.
struct Loja
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    Loja()
    {
        platform::Relogio::fixar(QDateTime(QDate(2025, 6, 10), QTime(9, 30)));
        data::Sessao().UsuarioLogado = QStringLiteral("ANA");
        l().Executar(QStringLiteral("UPDATE EMPRESA SET CNPJ = '41.826.593/0001-27'"));
        l().Executar(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, CNPJ) VALUES "
                                    "(7, 7, 'DISTRIBUIDORA EXEMPLO', '52.781.346/0001-78')"));
        banco.produto("7891000100103", "CAFE", 2.0, 3.0, 9.0);
        banco.produto("7891000200200", "ACUCAR", 0, 0, 5.0);
        banco.produto("000050", "LEITE", 1.5, 1.5, 2.0);
        GravarVinculoNFe(l(), 7, QStringLiteral("LT-01"), {QStringLiteral("000050"), 12, false});
    }
    ~Loja()
    {
        platform::Relogio::restaurar();
        data::Sessao() = data::TSessao();
    }
    data::TLogon &l() { return banco.logon(); }
    // An order of supplier 7 with one line per (code, quantity), each at cost 2.
    int pedido(std::initializer_list<std::pair<const char *, double>> itens)
    {
        const int p = data::NovoPedidoCompra(l());
        data::AtualizarFornecedorCompra(l(), p, 7);
        for (const auto &[codigo, quantidade] : itens)
            data::InserirItemCompra(l(), p, QString::fromLatin1(codigo), quantidade, 2, 0, 0);
        return p;
    }
    QString situacao(int pedido)
    {
        const auto p = compras::LerPedidoComSituacao(l(), pedido);
        return p ? compras::TextoSituacao(p->Situacao) : QStringLiteral("?");
    }
    double recebido(int pedido, const char *codigo)
    {
        return l()
            .Consultar(
                QStringLiteral("SELECT COALESCE(SUM(QUANT), 0) FROM PEDIDOREC "
                               "WHERE PEDIDO = :P AND CODIGO = :C"),
                {{QStringLiteral("P"), pedido}, {QStringLiteral("C"), QString::fromLatin1(codigo)}})
            .linhas()
            .front()
            .value(0)
            .toDouble();
    }
    int contar(const char *sql)
    {
        return BancoTeste::contar(banco.caminhoBanco(), QString::fromLatin1(sql));
    }
};

// Rows of the label screen's invoice grid: code -> (received, labels).
std::map<QString, std::pair<QString, QString>> gradeEtiquetas(const etiquetas::TFormEtiqueta &t)
{
    std::map<QString, std::pair<QString, QString>> r;
    for (int i = 0; t.GradeNota && i < t.GradeNota->rowCount(); ++i)
        r[t.GradeNota->item(i, 0)->text()] = {t.GradeNota->item(i, 2)->text(),
                                              t.GradeNota->item(i, 3)->text()};
    return r;
}

void clicarLinha(QTableWidget *grade, int linha)
{
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualItemRect(grade->item(linha, 0)).center());
}

} // namespace

// An order of 10 CAFE and 5 ACUCAR: the first invoice imports it (Tab to "Pedido numero", the
// number, Enter), drops the sugar and books: the order is "parcial" with the 5 sugar to come.
// The second invoice imports the same order after the question and gets only the sugar; booked,
// the order is "recebido". The pending-orders dialog shows each state and what is to come.
TEST(RecebimentoPedidos, NotaDigitadaRecebeOPedidoEmDuasVezes)
{
    Loja loja;
    const int pedido = loja.pedido({{"7891000100103", 10}, {"7891000200200", 5}});
    const int outro = loja.pedido({{"000050", 3}});
    EXPECT_EQ(loja.situacao(pedido), QStringLiteral("aberto"));
    {
        TFormNFEntrada f(&loja.l());
        ASSERT_TRUE(MostrarAtiva(&f));
        ASSERT_TRUE(Teclar(QStringLiteral("{Tab}{Tab}{Tab}%1{Enter}").arg(pedido)));
        ASSERT_EQ(f.itens().quantidade(), 2);
        EXPECT_EQ(QApplication::focusWidget(), f.EditNotaFiscal);
        clicarLinha(f.Grade, 1);
        ASSERT_TRUE(Teclar(QStringLiteral("{Del}")));
        ASSERT_EQ(f.itens().quantidade(), 1);
        f.EditNotaFiscal->setFocus();
        ASSERT_TRUE(Teclar(QStringLiteral("55{Enter}{Ctrl+Enter}")));
        EXPECT_TRUE(f.situacao().startsWith(QStringLiteral("Nota 55 lançada")))
            << f.situacao().toStdString();
    }
    EXPECT_EQ(loja.situacao(pedido), QStringLiteral("parcial"));
    EXPECT_DOUBLE_EQ(loja.recebido(pedido, "7891000100103"), 10);
    EXPECT_DOUBLE_EQ(loja.recebido(pedido, "7891000200200"), 0);
    EXPECT_EQ(loja.situacao(outro), QStringLiteral("aberto"));
    {
        compras::TFormVerPedComp d(&loja.l());
        const int linha = d.Modelo->procurar(QStringLiteral("CODIGO"), pedido);
        ASSERT_GE(linha, 0);
        EXPECT_EQ(d.Modelo->linha(linha).value(QStringLiteral("SITUACAO")).toString(),
                  QStringLiteral("parcial"));
        EXPECT_DOUBLE_EQ(d.Modelo->linha(linha).value(QStringLiteral("ARECEBER")).toDouble(), 10);
        d.Grade->selectRow(linha);
        EXPECT_EQ(d.RotuloFalta->text(),
                  QStringLiteral("Pedido %1, a receber: 7891000200200 ACUCAR: 5 de 5").arg(pedido));
    }
    {
        TFormNFEntrada f(&loja.l());
        ASSERT_TRUE(MostrarAtiva(&f));
        loja.dialogos.respostasMensagem = {QStringLiteral("S")};
        ASSERT_TRUE(Teclar(QStringLiteral("{Tab}{Tab}{Tab}%1{Enter}").arg(pedido)));
        ASSERT_FALSE(loja.dialogos.registros.empty());
        EXPECT_TRUE(loja.dialogos.registros.back().texto.startsWith(
            QStringLiteral("O pedido %1 já foi importado na nota 55 de 10/06/2025.").arg(pedido)))
            << loja.dialogos.registros.back().texto.toStdString();
        ASSERT_EQ(f.itens().quantidade(), 1);
        EXPECT_EQ(f.itens().linhas()[0].Codigo, QStringLiteral("7891000200200"));
        EXPECT_DOUBLE_EQ(f.itens().linhas()[0].Quantidade, 5);
        ASSERT_TRUE(Teclar(QStringLiteral("56{Enter}{Ctrl+Enter}")));
        EXPECT_TRUE(f.situacao().startsWith(QStringLiteral("Nota 56 lançada")));
    }
    EXPECT_EQ(loja.situacao(pedido), QStringLiteral("recebido"));
    EXPECT_DOUBLE_EQ(loja.recebido(pedido, "7891000200200"), 5);
    EXPECT_EQ(loja.contar("select count(*) from pedidonf"), 2);
    compras::TFormVerPedComp d(&loja.l());
    const int linha = d.Modelo->procurar(QStringLiteral("CODIGO"), pedido);
    EXPECT_EQ(d.Modelo->linha(linha).value(QStringLiteral("SITUACAO")).toString(),
              QStringLiteral("recebido"));
    EXPECT_DOUBLE_EQ(d.Modelo->linha(linha).value(QStringLiteral("ARECEBER")).toDouble(), 0);
}

// The NF-e of supplier 7 brings 5 CAFE, 3 ACUCAR and 2 boxes of 12 LEITE. The supplier has two
// open orders; the screen offers them, oldest first; Ctrl+P from the lines reaches
// "Pedido", Down picks the oldest, Enter goes back to the lines, Ctrl+Enter books. The order
// takes what it lacks of each product and no more; the other order is untouched.
TEST(RecebimentoPedidos, NFeLigadaAUmPedidoEmAberto)
{
    Loja loja;
    const int pedido = loja.pedido({{"7891000100103", 5}, {"000050", 48}});
    const int outro = loja.pedido({{"7891000100103", 1}});
    platform::DialogosRoteirizados &dialogos = loja.dialogos;
    dialogos.arquivos = {QStringLiteral(DIR_NOTAS "/nfe_autorizada.xml")};
    TFormImpNFe f(&loja.l());
    ASSERT_TRUE(MostrarAtiva(&f));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(f.notas().size(), 1u);
    ASSERT_EQ(f.ComboPedido->count(), 3);
    EXPECT_TRUE(f.ComboPedido->itemText(1).startsWith(QStringLiteral("Pedido %1 ").arg(pedido)))
        << f.ComboPedido->itemText(1).toStdString();
    EXPECT_TRUE(f.RotuloSituacao->text().contains(QStringLiteral("2 pedido(s) em aberto")));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), f.ComboPedido);
    ASSERT_TRUE(Teclar(QStringLiteral("{Down}{Enter}")));
    EXPECT_EQ(QApplication::focusWidget(), f.Grade);
    EXPECT_EQ(f.notas().front().Pedidos, std::vector<int>{pedido});
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    EXPECT_TRUE(f.situacao().endsWith(QStringLiteral("Pedido %1: parcial.").arg(pedido)))
        << f.situacao().toStdString();

    EXPECT_DOUBLE_EQ(loja.recebido(pedido, "7891000100103"), 5);
    EXPECT_DOUBLE_EQ(loja.recebido(pedido, "000050"), 24);
    EXPECT_DOUBLE_EQ(loja.recebido(pedido, "7891000200200"), 0);
    EXPECT_DOUBLE_EQ(loja.recebido(outro, "7891000100103"), 0);
    EXPECT_EQ(loja.situacao(pedido), QStringLiteral("parcial"));
    EXPECT_EQ(loja.situacao(outro), QStringLiteral("aberto"));
    EXPECT_EQ(loja.contar("select count(*) from pedidonf where nfiscal = 1234 and fornecedor = 7"),
              1);
    for (const auto &r : dialogos.registros)
        EXPECT_NE(r.tipo, QStringLiteral("erro")) << r.texto.toStdString();
}

// Nothing linked: booking the NF-e credits no order, and an invoice that fails credits none.
TEST(RecebimentoPedidos, SemPedidoEscolhidoNadaERecebido)
{
    Loja loja;
    const int pedido = loja.pedido({{"7891000100103", 5}});
    loja.dialogos.arquivos = {QStringLiteral(DIR_NOTAS "/nfe_autorizada.xml")};
    TFormImpNFe f(&loja.l());
    ASSERT_TRUE(MostrarAtiva(&f));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(f.ComboPedido->count(), 2);
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    EXPECT_TRUE(f.situacao().startsWith(QStringLiteral("Lançada a NF-e 1234")));
    EXPECT_EQ(loja.contar("select count(*) from pedidorec"), 0);
    EXPECT_EQ(loja.situacao(pedido), QStringLiteral("aberto"));
}

// A typed invoice of 3 CAFE and 2,5 LEITE: once booked, Ctrl+E opens the label screen with
// each product and what came (3 labels of coffee, one for the weighed milk). Before anything is
// booked there is nothing to label.
TEST(EtiquetasDaNota, NotaDigitadaEncheATelaDeEtiquetas)
{
    Loja loja;
    std::map<QString, std::pair<QString, QString>> vistas;
    int telas = 0;
    loja.dialogos.aoExibirTela = [&](QDialog &d) {
        if (auto *t = qobject_cast<etiquetas::TFormEtiqueta *>(&d)) {
            vistas = gradeEtiquetas(*t);
            ++telas;
        }
        return int(QDialog::Rejected);
    };
    TFormNFEntrada f(&loja.l());
    ASSERT_TRUE(MostrarAtiva(&f));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(telas, 0);
    EXPECT_EQ(loja.dialogos.registros.back().texto,
              QStringLiteral("Lance a nota antes de emitir as etiquetas dela."));
    ASSERT_TRUE(Teclar(QStringLiteral("123{Enter}{Enter}{Enter}7{Enter}"
                                      "7891000100103{Enter}3{Enter}{Enter}{Enter}"
                                      "50{Enter}2,5{Enter}{Enter}{Enter}{Ctrl+Enter}")));
    ASSERT_TRUE(f.situacao().startsWith(QStringLiteral("Nota 123 lançada: 2 itens")))
        << f.situacao().toStdString();
    EXPECT_TRUE(f.BotaoEtiquetas->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(telas, 1);
    using Linha = std::pair<QString, QString>;
    EXPECT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[QStringLiteral("7891000100103")],
              Linha(QStringLiteral("3"), QStringLiteral("3")));
    EXPECT_EQ(vistas[QStringLiteral("000050")], Linha(QStringLiteral("2,5"), QStringLiteral("1")));
}

// The NF-e screen does the same with what the invoice brought in this shop's units: the two
// boxes of 12 milk are 24 labels; a skipped line gets none.
TEST(EtiquetasDaNota, NFeLancadaEncheATelaDeEtiquetas)
{
    Loja loja;
    std::map<QString, std::pair<QString, QString>> vistas;
    loja.dialogos.aoExibirTela = [&](QDialog &d) {
        if (auto *t = qobject_cast<etiquetas::TFormEtiqueta *>(&d))
            vistas = gradeEtiquetas(*t);
        return int(QDialog::Rejected);
    };
    loja.dialogos.arquivos = {QStringLiteral(DIR_NOTAS "/nfe_autorizada.xml")};
    TFormImpNFe f(&loja.l());
    ASSERT_TRUE(MostrarAtiva(&f));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(Teclar(QStringLiteral("{Down}{Del}")));
    loja.dialogos.respostasMensagem = {QStringLiteral("S")}; // the total differs: book anyway
    ASSERT_TRUE(Teclar(QStringLiteral("{Ctrl+Enter}")));
    ASSERT_TRUE(f.situacao().startsWith(QStringLiteral("Lançada a NF-e 1234")))
        << f.situacao().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    using Linha = std::pair<QString, QString>;
    EXPECT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[QStringLiteral("7891000100103")],
              Linha(QStringLiteral("5"), QStringLiteral("5")));
    EXPECT_EQ(vistas[QStringLiteral("000050")], Linha(QStringLiteral("24"), QStringLiteral("24")));
}
