/*
 * Tests the kit screens (the kit list with new, delete and navigation, and the component dialog)
 * and the product search that lists kits, all against a test database filled by the Kits fixture.
 * Each test builds its own fixture, then either calls the form methods directly or shows the form
 * active and types keys with Teclar, and finally checks rows with counts and the messages the
 * scripted dialogs recorded. Database refusals are provoked with triggers that raise a database
 * exception, so the error paths run without touching the forms' code.
 */
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "registries/FormLcPro.h"
#include "stock/DadosKits.h"
#include "stock/FormKit.h"
#include "stock/FormKitItens.h"
#include "support/BancoTeste.h"
#include "support/Teclado.h"

#include <QApplication>
#include <QTableView>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <gtest/gtest.h>

using estoque::TFormKit;
using estoque::TFormKitItens;

namespace {

// Kit CESTA: 2 x 000001 (cost 1,50) and 0,25 x 000002 (cost 10,00); kit VAZIO has none.
struct Kits
{
    // Holds the test database; l() hands its logon to every form and helper.
    BancoTeste banco;
    // Tests put answers to the forms' questions in respostasMensagem, and mensagens() reads back
    // what the forms showed from registros.
    platform::DialogosRoteirizados dialogos;

    Kits()
    {
        // Costs 1,50 and 10,00 give CESTA a composition cost of 2 x 1,50 + 0,25 x 10,00 = 5,50;
        // the sale prices are what the component grid shows.
        produto("000001", "FARINHA DE TRIGO", 1.5, 2.2);
        produto("000002", "QUEIJO PARMESAO RALADO FINO 1KG", 10.0, 14.9);
        // Only CESTA gets a valot; VAZIO leaves that column unset.
        l().Executar(QStringLiteral("insert into kitmaster (codigo, nome, valot) "
                                    "values ('CESTA', 'CESTA BASICA', 12.5)"));
        l().Executar(
            QStringLiteral("insert into kitmaster (codigo, nome) values ('VAZIO', 'SEM ITENS')"));
        // Components are written straight to kitprod with the name 'X', so the names the screens
        // show must come from the products table.
        componente("CESTA", "000001", 2);
        componente("CESTA", "000002", 0.25);
    }
    data::TLogon &l() { return banco.logon(); }
    void produto(const char *codigo, const char *nome, double custo, double venda)
    {
        // The id is drawn from the produto generator, so products added later in a test get fresh
        // ids without tracking them.
        l().Executar(QStringLiteral("insert into produtos (id, codigo, nome, custo, valor) "
                                    "values (gen_id(produto, 1), :C, :N, :CU, :V)"),
                     {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                      {QStringLiteral("N"), QString::fromLatin1(nome)},
                      {QStringLiteral("CU"), custo},
                      {QStringLiteral("V"), venda}});
    }
    void componente(const char *kit, const char *produto, double quant)
    {
        l().Executar(QStringLiteral("insert into kitprod (codigo, codprod, nome, quant) "
                                    "values (:K, :P, 'X', :Q)"),
                     {{QStringLiteral("K"), QString::fromLatin1(kit)},
                      {QStringLiteral("P"), QString::fromLatin1(produto)},
                      {QStringLiteral("Q"), quant}});
    }
    // Counts through the database's path rather than through l().
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    // Every insert into the table fails, as a database that refuses the row would.
    void recusarInsercoes(const char *tabela)
    {
        // Creating the exception a second time would fail, so each fixture calls this at most
        // once; the exception's text is what the tests look for in the shown error.
        l().Executar(QStringLiteral("CREATE EXCEPTION RECUSADO 'gravacao recusada pelo banco'"));
        l().Executar(QStringLiteral("CREATE TRIGGER RECUSA FOR %1 BEFORE INSERT POSITION 5 AS "
                                    "BEGIN EXCEPTION RECUSADO; END")
                         .arg(QString::fromLatin1(tabela)));
    }
    // Keeps only records of type "mensagem", in the order shown, so back() is the latest message
    // and error records are left out.
    QStringList mensagens() const
    {
        QStringList m;
        for (const auto &r : dialogos.registros)
            if (r.tipo == QLatin1String("mensagem"))
                m << r.texto;
        return m;
    }
};

} // namespace

TEST(Kits, CustoDaComposicaoSegueOCustoAtualDosProdutos)
{
    Kits k;
    TFormKitItens itens(&k.l(), QStringLiteral("CESTA"), QStringLiteral("CESTA BASICA"));
    EXPECT_EQ(itens.RotuloCusto->text(), QStringLiteral("5,50")); // 2 x 1,50 + 0,25 x 10,00
    ASSERT_EQ(itens.Grade->rowCount(), 2);
    EXPECT_EQ(itens.Grade->item(1, 3)->text(), QStringLiteral("14,90")); // sale price looked up

    // A cost change reaches the composition without touching the kit.
    k.l().Executar(QStringLiteral("update produtos set custo = 2 where codigo = '000001'"));
    // Re-reads the current product costs: 2 x 2,00 + 0,25 x 10,00 = 6,50.
    itens.CalcularCusto();
    EXPECT_EQ(itens.RotuloCusto->text(), QStringLiteral("6,50"));

    // A component whose product was deleted counts nothing.
    k.l().Executar(QStringLiteral("delete from produtos where codigo = '000002'"));
    itens.CalcularCusto();
    EXPECT_EQ(itens.RotuloCusto->text(), QStringLiteral("4,00"));
    // The same sum computed from the stored components without the form must agree with the label.
    EXPECT_DOUBLE_EQ(
        estoque::CustoComposicao(estoque::LerComponentes(k.l(), QStringLiteral("CESTA"))), 4.0);
}

TEST(Kits, ComponenteNovoNormalizaOCodigoEGravaAQuantidade)
{
    Kits k;
    k.produto("000012", "OREGANO", 0.8, 1.2);
    TFormKitItens itens(&k.l(), QStringLiteral("VAZIO"), QStringLiteral("SEM ITENS"));
    itens.NovoProduto();
    EXPECT_FALSE(itens.EditCodProduto->isHidden());
    // A short code is padded on leaving the field: "12" becomes "000012".
    itens.EditCodProduto->setText(QStringLiteral("12"));
    ASSERT_TRUE(itens.SairDoCodigo());
    EXPECT_EQ(itens.EditCodProduto->text(), QStringLiteral("000012"));
    EXPECT_EQ(itens.EditNomeProduto->text(), QStringLiteral("OREGANO"));
    // Typed in Brazilian format, thousands dot and decimal comma: 1234,5 x 0,80 = 987,60 of cost.
    itens.EditQuantidade->setText(QStringLiteral("1.234,5"));
    itens.Confirmar();

    ASSERT_EQ(itens.componentes().size(), 1u);
    EXPECT_EQ(itens.componentes()[0].CodProd, QStringLiteral("000012"));
    EXPECT_DOUBLE_EQ(itens.componentes()[0].Quant, 1234.5);
    EXPECT_EQ(itens.RotuloCusto->text(), QStringLiteral("987,60"));
    EXPECT_TRUE(itens.EditCodProduto->isHidden()); // each further item needs "Novo Prod" again
    EXPECT_TRUE(k.mensagens().isEmpty());

    // An unknown code is told and keeps the focus on the field.
    itens.NovoProduto();
    itens.EditCodProduto->setText(QStringLiteral("999"));
    EXPECT_FALSE(itens.SairDoCodigo());
    // The message keeps its padding spaces, so it is compared in full.
    EXPECT_EQ(k.mensagens(),
              QStringList{QStringLiteral("         Produto não localizado          ")});
}

TEST(Kits, ComponenteQueNaoGravaDizPorqueEGuardaODigitado)
{
    Kits k;
    TFormKitItens itens(&k.l(), QStringLiteral("VAZIO"), QStringLiteral("SEM ITENS"));
    itens.NovoProduto();
    // "1" is padded to 000001 when confirming, as checked after the second refusal.
    itens.EditCodProduto->setText(QStringLiteral("1"));
    // A quantity that is not a number is refused before any write, leaving the line new and the
    // text as typed.
    itens.EditQuantidade->setText(QStringLiteral("abc"));
    itens.Confirmar();
    EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitprod where codigo = 'VAZIO'")), 0);
    ASSERT_EQ(k.mensagens().size(), 1);
    EXPECT_TRUE(k.mensagens()[0].contains(QStringLiteral("não é um número")));
    EXPECT_TRUE(itens.linhaNova());
    EXPECT_EQ(itens.EditQuantidade->text(), QStringLiteral("abc"));

    // The database refuses the row: its error is shown and the typed line stays.
    k.recusarInsercoes("KITPROD");
    itens.EditQuantidade->setText(QStringLiteral("3"));
    itens.Confirmar();
    ASSERT_EQ(k.mensagens().size(), 2);
    EXPECT_TRUE(k.mensagens()[1].startsWith(
        QStringLiteral("Não foi possível salvar o item da composição.\n")));
    EXPECT_TRUE(k.mensagens()[1].contains(QStringLiteral("gravacao recusada pelo banco")));
    EXPECT_TRUE(itens.linhaNova());
    EXPECT_EQ(itens.EditCodProduto->text(), QStringLiteral("000001"));
    EXPECT_EQ(itens.EditQuantidade->text(), QStringLiteral("3"));
}

TEST(Kits, NovoKitRecusaCodigoRepetidoEGravaONovo)
{
    Kits k;
    TFormKit tela(&k.l());
    // Both kits of the fixture are loaded, in code order.
    ASSERT_EQ(tela.kits().size(), 2u);
    EXPECT_EQ(tela.RotuloCodigo->text(), QStringLiteral("CESTA")); // first kit current
    EXPECT_EQ(tela.componentes().size(), 2u);

    tela.NovoKit();
    tela.EditCodigoNovo->setText(QStringLiteral("CESTA"));
    // A code already in use is refused and the screen leaves new mode.
    EXPECT_FALSE(tela.SairDoCodigo());
    EXPECT_EQ(k.mensagens(),
              QStringList{QStringLiteral("         Codigo Ja Existe, escolha outro..       ")});
    EXPECT_FALSE(tela.modoNovo());

    // Surrounding spaces are trimmed: the kit is stored as "LANCHE".
    tela.EditCodigoNovo->setText(QStringLiteral(" LANCHE "));
    ASSERT_TRUE(tela.SairDoCodigo());
    tela.EditNome->setText(QStringLiteral("LANCHE DA TARDE"));
    tela.Confirmar();
    EXPECT_FALSE(tela.modoNovo());
    ASSERT_NE(tela.kitAtual(), nullptr);
    EXPECT_EQ(tela.kitAtual()->Codigo, QStringLiteral("LANCHE"));
    // The saved kit must also receive an id, not only code and name.
    EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitmaster where codigo = 'LANCHE' "
                                      "and nome = 'LANCHE DA TARDE' and id is not null")),
              1);
    // Code order: CESTA, LANCHE, VAZIO.
    EXPECT_EQ(tela.Grade->item(1, 0)->text(), QStringLiteral("LANCHE"));
}

TEST(Kits, CodigoNovoVazioFechaATela)
{
    Kits k;
    TFormKit tela(&k.l());
    QSignalSpy fechou(&tela, &QDialog::rejected);
    tela.NovoKit();
    tela.EditCodigoNovo->clear();
    // An empty code cancels the new kit by rejecting the dialog, which is counted once, and
    // nothing is written.
    tela.SairDoCodigo();
    EXPECT_EQ(fechou.count(), 1);
    EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitmaster")), 2);
}

TEST(Kits, ErroAoSalvarOKitEMostradoEODigitadoFica)
{
    Kits k;
    // The trigger is in place before the form exists, so the very first save fails.
    k.recusarInsercoes("KITMASTER");
    TFormKit tela(&k.l());
    tela.NovoKit();
    tela.EditCodigoNovo->setText(QStringLiteral("JANTAR"));
    ASSERT_TRUE(tela.SairDoCodigo());
    tela.EditNome->setText(QStringLiteral("JANTAR COMPLETO"));
    tela.Confirmar();
    ASSERT_EQ(k.mensagens().size(), 1);
    EXPECT_TRUE(k.mensagens()[0].startsWith(QStringLiteral("Não foi possível salvar o kit.\n")));
    EXPECT_TRUE(k.mensagens()[0].contains(QStringLiteral("gravacao recusada pelo banco")));
    // The screen stays in new mode with the code and name typed, so the user can retry without
    // retyping.
    EXPECT_TRUE(tela.modoNovo());
    EXPECT_EQ(tela.RotuloCodigo->text(), QStringLiteral("JANTAR"));
    EXPECT_EQ(tela.EditNome->text(), QStringLiteral("JANTAR COMPLETO"));
    EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitmaster")), 2);
}

TEST(Kits, ExcluirKitLevaOsComponentesEOProximoFicaAtual)
{
    Kits k;
    TFormKit tela(&k.l());
    // Answering "N" to the question deletes nothing.
    k.dialogos.respostasMensagem = {QStringLiteral("N")};
    tela.Excluir();
    EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitmaster")), 2);

    // The components cannot go: the kit stays too, and the user is told.
    k.l().Executar(QStringLiteral("CREATE EXCEPTION PRESO 'componente preso'"));
    // Deleting a component now fails; the kit row must not be deleted without its components.
    k.l().Executar(QStringLiteral("CREATE TRIGGER PRENDE FOR KITPROD BEFORE DELETE AS "
                                  "BEGIN EXCEPTION PRESO; END"));
    // Each Excluir gets its own answer list.
    k.dialogos.respostasMensagem = {QStringLiteral("S")};
    tela.Excluir();
    EXPECT_TRUE(k.mensagens().back().startsWith(QStringLiteral("Não foi possível excluir o kit.")));
    EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitmaster where codigo = 'CESTA'")), 1);
    EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitprod where codigo = 'CESTA'")), 2);

    k.l().Executar(QStringLiteral("DROP TRIGGER PRENDE"));
    k.dialogos.respostasMensagem = {QStringLiteral("S")};
    tela.Excluir();
    // The last message is the confirmation question, so no error followed the delete.
    EXPECT_EQ(k.mensagens().back(), QStringLiteral("Deseja Excluir Este Registro ?"));
    EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitmaster where codigo = 'CESTA'")), 0);
    EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitprod where codigo = 'CESTA'")), 0);
    ASSERT_NE(tela.kitAtual(), nullptr);
    // With CESTA gone, the next kit in code order, VAZIO, becomes current.
    EXPECT_EQ(tela.kitAtual()->Codigo, QStringLiteral("VAZIO"));
}

TEST(Kits, NavegacaoPedeParaDescartarUmNomeAlterado)
{
    Kits k;
    TFormKit tela(&k.l());
    // VAZIO is last in code order and has no components.
    tela.Ultimo();
    EXPECT_EQ(tela.RotuloCodigo->text(), QStringLiteral("VAZIO"));
    EXPECT_TRUE(tela.componentes().empty());

    tela.EditNome->setText(QStringLiteral("OUTRO NOME"));
    // QLineEdit::setText does not emit textEdited, so it is emitted here to mark the name as
    // changed by the user.
    emit tela.EditNome->textEdited(tela.EditNome->text());
    tela.Primeiro(); // the scripted answer is "N": stay and keep the edit
    EXPECT_EQ(tela.RotuloCodigo->text(), QStringLiteral("VAZIO"));
    EXPECT_EQ(tela.EditNome->text(), QStringLiteral("OUTRO NOME"));
    // Saving the edited name clears the pending change, so the next move does not ask.
    tela.Confirmar();
    EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitmaster where nome = 'OUTRO NOME'")),
              1);
    tela.Anterior();
    EXPECT_EQ(tela.RotuloCodigo->text(), QStringLiteral("CESTA"));
}

// The component dialog driven from the keyboard: each row is what the user types after "Novo
// Prod" (code, Enter, quantity, Enter) and the component that must be stored, or the refusal
// told while the focus stays in the field that was wrong.
TEST(Kits, TecladoNosItensDaComposicao)
{
    const struct
    {
        const char *teclas;
        const char *codprod; // stored component, or nullptr: nothing stored
        double quant;
        const char *mensagem; // start of the refusal, or nullptr
        const char *foco;     // field holding the focus afterwards
    } casos[] = {
        {"12{Enter}2,5{Enter}", "000012", 2.5, nullptr, "EditCodProduto"},
        {"12{Enter}0,0001{Enter}", "000012", 0.0001, nullptr, "EditCodProduto"},
        {"999{Enter}", nullptr, 0, "         Produto não localizado", "EditCodProduto"},
        {"12{Enter}dois{Enter}", nullptr, 0,
         "Valor inválido em \"Quantidade\": DOIS não é um número.", "EditQuantidade"},
        {"12{Enter}0{Enter}", nullptr, 0,
         "Valor inválido em \"Quantidade\": 0 não é maior que zero.", "EditQuantidade"},
        {"12{Enter}-1{Enter}", nullptr, 0,
         "Valor inválido em \"Quantidade\": -1 não é maior que zero.", "EditQuantidade"},
    };
    // Each case builds its own fixture and dialog and expects exactly one stored row when it
    // stores, so it relies on starting with no component on VAZIO.
    for (const auto &c : casos) {
        Kits k;
        k.produto("000012", "OREGANO", 0.8, 1.2);
        TFormKitItens itens(&k.l(), QStringLiteral("VAZIO"), QStringLiteral("SEM ITENS"));
        // The dialog must be shown and active for the typed keys to reach the focused field.
        ASSERT_TRUE(MostrarAtiva(&itens));
        // Clicking the button, like calling NovoProduto, opens the line for the keys that follow.
        itens.BotaoNovo->click();
        ASSERT_TRUE(Teclar(QString::fromUtf8(c.teclas))) << c.teclas;
        const int gravados =
            k.contar(QStringLiteral("select count(*) from kitprod where codigo = 'VAZIO'"));
        if (c.codprod) {
            EXPECT_EQ(gravados, 1) << c.teclas;
            // QString::arg(double) writes 2.5 and 0.0001 with a dot, which the SQL reads as
            // numbers.
            EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitprod where codigo = "
                                              "'VAZIO' and codprod = '%1' and quant = %2")
                                   .arg(QString::fromLatin1(c.codprod))
                                   .arg(c.quant)),
                      1)
                << c.teclas;
        } else {
            EXPECT_EQ(gravados, 0) << c.teclas;
        }
        if (c.mensagem) {
            ASSERT_FALSE(k.mensagens().isEmpty()) << c.teclas;
            // Only the start is compared, since the refusal may carry more text after it.
            EXPECT_TRUE(k.mensagens().back().startsWith(QString::fromUtf8(c.mensagem)))
                << c.teclas << " -> " << k.mensagens().back().toStdString();
        } else {
            EXPECT_TRUE(k.mensagens().isEmpty()) << c.teclas;
        }
        if (c.codprod) {
            EXPECT_TRUE(itens.EditCodProduto->isHidden()) << c.teclas; // the line was taken
        } else {
            // The field name in the table picks which widget must hold the focus after the
            // refusal.
            EXPECT_EQ(QApplication::focusWidget(),
                      QLatin1String(c.foco) == QLatin1String("EditQuantidade")
                          ? itens.EditQuantidade
                          : itens.EditCodProduto)
                << c.teclas;
        }
    }
}

// A new kit from the keyboard: Enter never saves, a code in use is refused where it is typed,
// and only "Confirma" stores the kit.
TEST(Kits, TecladoNoNovoKit)
{
    Kits k;
    TFormKit tela(&k.l());
    ASSERT_TRUE(MostrarAtiva(&tela));
    tela.BotaoNovo->click();
    // Enter on a code in use shows the refusal and keeps the focus in the code field.
    ASSERT_TRUE(Teclar(QStringLiteral("CESTA{Enter}")));
    EXPECT_EQ(k.mensagens(),
              QStringList{QStringLiteral("         Codigo Ja Existe, escolha outro..       ")});
    EXPECT_EQ(QApplication::focusWidget(), tela.EditCodigoNovo);

    tela.EditCodigoNovo->clear();
    // Enter moves from code to name and past it without saving: the count stays 2 and the screen
    // is still in new mode.
    ASSERT_TRUE(Teclar(QStringLiteral("LANCHE{Enter}LANCHE DA TARDE{Enter}{Enter}")));
    EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitmaster")), 2);
    EXPECT_TRUE(tela.modoNovo());

    // Meanwhile another workstation took the code: the save is refused, not doubled.
    k.l().Executar(
        QStringLiteral("insert into kitmaster (codigo, nome) values ('LANCHE', 'OUTRO')"));
    // Confirming now meets the code taken meanwhile; only the other workstation's row remains, and
    // one more message is shown after the earlier refusal.
    tela.BotaoConfirma->click();
    EXPECT_EQ(k.contar(QStringLiteral("select count(*) from kitmaster where codigo = 'LANCHE'")),
              1);
    EXPECT_EQ(k.mensagens().size(), 2);
}

// The product search of the movement screen lists the kits, marked "KIT", and answers a chosen
// kit as the movement names it.
TEST(Kits, BuscaDeProdutosMostraOsKits)
{
    Kits k;
    // The third argument asks for kits to be listed among the products.
    registros::TFormLcPro busca(&k.l(), nullptr, true);
    ASSERT_TRUE(MostrarAtiva(&busca));
    ASSERT_TRUE(Teclar(QStringLiteral("CES")));
    ASSERT_GE(busca.modelo()->rowCount(), 1);
    EXPECT_EQ(busca.modelo()->index(0, 0).data().toString(), QStringLiteral("KIT"));
    // A kit is answered with its code behind a "/", so the movement can tell it from a product.
    EXPECT_EQ(busca.modelo()->index(0, 1).data().toString(), QStringLiteral("/CESTA"));
    // The first Enter leaves the search text for the grid, the second chooses the row, which lands
    // in the session's CodigoSelecionado.
    ASSERT_TRUE(Teclar(QStringLiteral("{Enter}{Enter}")));
    EXPECT_EQ(data::Sessao().CodigoSelecionado, QStringLiteral("/CESTA"));

    // Screens that take only products do not list kits.
    registros::TFormLcPro produtos(&k.l());
    ASSERT_TRUE(MostrarAtiva(&produtos));
    ASSERT_TRUE(Teclar(QStringLiteral("CES")));
    EXPECT_EQ(produtos.modelo()->rowCount(), 0);
    // The session is reset so the chosen code does not leak into later tests.
    data::Sessao() = data::TSessao();
}
