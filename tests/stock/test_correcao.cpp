/*
 * Tests correcting stock ledger entries and recording initial stock against a test database that
 * holds one product, CAFE (average 2,5, cost 3,5), with the clock fixed. Each test builds the
 * Correcao fixture, drives a form or a stock function directly, then checks the rows in estfic and
 * produtos and the messages the scripted dialogs recorded. The fixture's constructor and
 * destructor bracket the global clock and session, which the initial-stock tests also use to pass
 * the selected product code. TFormEstIni::DataCompartilhada is a static date that carries the last
 * confirmed date from one opening of the dialog to the next.
 */
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "stock/DadosEstoqueInicial.h"
#include "stock/FormAltLan.h"
#include "stock/FormEstIni.h"
#include "stock/Movimento.h"
#include "support/BancoTeste.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace estoque;

namespace {

// Fixture per test: a fresh database, scripted dialogs that record each message and answer from
// queued replies, and helpers for ledger rows and counts.
struct Correcao
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    // Fixing the clock at 10/06/2025 09:30 makes every "today" default in the forms predictable;
    // the product starts with no ledger rows.
    Correcao()
    {
        platform::Relogio::fixar(QDateTime(QDate(2025, 6, 10), QTime(9, 30)));
        l().Executar(QStringLiteral("insert into produtos (id, codigo, nome, medio, custo) values "
                                    "(gen_id(produto,1), '000001', 'CAFE', 2.5, 3.5)"));
    }
    // Clock and session are global, so both are put back here; otherwise the next test would
    // inherit the fixed date and the selected product code.
    ~Correcao()
    {
        platform::Relogio::restaurar();
        data::Sessao() = data::TSessao();
    }
    data::TLogon &l() { return banco.logon(); }
    // Adds a ledger row for 000001 with cost centre 0 and history 'H'; date, entry and exit are
    // bound by name.
    void linha(QDate d, double e, double s)
    {
        l().Executar(
            QStringLiteral(
                "insert into estfic (id, codigo, data, historico, entrada, saida, ccusto) values "
                "(gen_id(estfic,1), '000001', :D, 'H', :E, :S, 0)"),
            {{QStringLiteral("D"), d}, {QStringLiteral("E"), e}, {QStringLiteral("S"), s}});
    }
    // Runs a count query through the database path and returns the single integer it yields.
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
};

} // namespace

// Continuar refuses an initial date after the final one, yet the code "1" has already been
// resolved to CAFE; a one-day period (10 to 10 June) is accepted and opens TFormAltLan2.
TEST(Correcao, PeriodoInvertidoERecusadoEMesmoDiaAceito)
{
    Correcao c;
    TFormAltLan f(&c.l());
    f.EditCodigo->setText(QStringLiteral("1"));
    f.EditDataInicial->setDate(QDate(2025, 6, 10));
    f.EditDataFinal->setDate(QDate(2025, 6, 5));
    f.Continuar();
    EXPECT_EQ(c.dialogos.registros.back().texto,
              QStringLiteral("A data inicial nao pode ser maior que a data final."));
    EXPECT_EQ(c.dialogos.registros.back().titulo, QStringLiteral("ATENCAO"));
    EXPECT_EQ(f.EditNome->text(), QStringLiteral("CAFE"));
    f.EditDataFinal->setDate(QDate(2025, 6, 10));
    f.Continuar();
    EXPECT_EQ(c.dialogos.registros.back().tipo, QStringLiteral("tela"));
    EXPECT_EQ(c.dialogos.registros.back().texto, QStringLiteral("TFormAltLan2"));
    f.EditCodigo->setText(QStringLiteral("77"));
    // An unknown code makes the lookup return false and only the status line reports it.
    EXPECT_FALSE(f.LocalizarProduto(false));
    EXPECT_EQ(f.LinhaStatus->text(), QStringLiteral("Produto nao localizado."));
}

// Editing a ledger row: blank and malformed fields, then a deletion that must not touch the
// product's costs.
TEST(Correcao, SalvarComSaidaVaziaGravaZeroEExcluirMantemOMedio)
{
    Correcao c;
    c.linha(QDate(2025, 6, 1), 0, 4);
    c.linha(QDate(2025, 6, 2), 10, 0);
    TFormAltLan2 f(&c.l());
    // The end is 18:00 on 10/06, so the rows dated 1 and 2 June are inside the period.
    f.ConfigurarFiltro(QStringLiteral("000001"), QStringLiteral("CAFE"),
                       QDateTime(QDate(2025, 6, 1), QTime()),
                       QDateTime(QDate(2025, 6, 10), QTime(18, 0)));
    f.Carregar();
    EXPECT_EQ(f.LinhaStatus->text(), QStringLiteral("2 lancamento(s) encontrado(s)."));
    EXPECT_EQ(f.rotuloSubtitulo()->text(), QStringLiteral("000001 - CAFE"));
    f.Editar();
    EXPECT_TRUE(f.editando());
    // While editing, the grid is disabled so the selected row cannot change under the editor.
    EXPECT_FALSE(f.Grade->isEnabled());
    f.EditSaida->clear();
    f.EditHistorico->setText(QStringLiteral("CORRIGIDO"));
    f.EditCentroCusto->setText(QStringLiteral("x"));
    // The cost centre "x" is refused first; nothing is saved until the next Salvar.
    f.Salvar();
    EXPECT_EQ(c.dialogos.registros.back().texto,
              QStringLiteral("Informe um valor valido para centro de custo."));
    f.EditCentroCusto->setText(QStringLiteral("3"));
    // Brazilian format: "1.234,5" must be read as 1234.5, and the cleared exit must be stored as
    // 0, not null.
    f.EditEntrada->setText(QStringLiteral("1.234,5"));
    f.Salvar();
    EXPECT_EQ(f.LinhaStatus->text(), QStringLiteral("Lancamento atualizado com sucesso."));
    EXPECT_EQ(
        c.contar(QStringLiteral("select count(*) from estfic where saida = 0 and entrada = 1234.5 "
                                "and ccusto = 3 and historico = 'CORRIGIDO'")),
        1);
    // Deleting the entry lowers the balance but leaves the costs as they were.
    f.Grade->setCurrentIndex(f.modelo()->index(1, 0));
    c.dialogos.respostasMensagem.push_back(QStringLiteral("S"));
    f.Excluir();
    EXPECT_EQ(f.LinhaStatus->text(), QStringLiteral("Lancamento excluido com sucesso."));
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from estfic")), 1);
    EXPECT_EQ(
        c.contar(QStringLiteral("select count(*) from produtos where medio = 2.5 and custo = 3.5")),
        1);
}

// An empty period disables Editar and Excluir, since there is no row to act on.
TEST(Correcao, SemLancamentosNoPeriodo)
{
    Correcao c;
    TFormAltLan2 f(&c.l());
    f.ConfigurarFiltro(QStringLiteral("000001"), QStringLiteral("CAFE"),
                       QDateTime(QDate(2025, 6, 1), QTime()),
                       QDateTime(QDate(2025, 6, 10), QTime()));
    f.Carregar();
    EXPECT_EQ(f.LinhaStatus->text(),
              QStringLiteral("Nenhum lancamento encontrado no periodo informado."));
    EXPECT_FALSE(f.BotaoEditar->isEnabled());
    EXPECT_FALSE(f.BotaoExcluir->isEnabled());
}

// The dialog shows the shared date as dd/MM/yy; the confirmed row takes the product's cost 3,5,
// not its average 2,5, as its value, and leaves the exit null.
TEST(EstoqueInicial, GravaAoFecharEGuardaAData)
{
    Correcao c;
    data::Sessao().CodigoSelecionado = QStringLiteral("000001");
    TFormEstIni::DataCompartilhada() = QDate(2025, 6, 10);
    {
        TFormEstIni f(&c.l());
        EXPECT_EQ(f.EditData->text(), QStringLiteral("10/06/25"));
        f.EditData->setText(QStringLiteral("01/03/25"));
        f.EditEstoque->setText(QStringLiteral("12,5"));
        f.Confirme();
        EXPECT_TRUE(f.Gravado());
    }
    EXPECT_EQ(c.contar(QStringLiteral(
                  "select count(*) from estfic where codigo = '000001' and entrada = 12.5 and "
                  "data = '2025-03-01' and historico = 'Estoque Inicial' and saida is null "
                  "and valor = 3.5")), // the product's registered cost
              1);
    {
        TFormEstIni f(&c.l());
        EXPECT_EQ(f.EditData->text(), QStringLiteral("01/03/25")); // the date confirmed last
        f.EditEstoque->setText(QStringLiteral("abc"));
        // Encerrar still tries to save; "abc" fails with the message text exactly as the code
        // spells it, two spaces included, so the count stays at 1.
        f.Encerrar(); // closed without confirming: the attempt still happens
        EXPECT_FALSE(f.Gravado());
    }
    EXPECT_EQ(c.dialogos.registros.back().texto, QStringLiteral("Valor tem que ser  numerico"));
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from estfic")), 1);
}

// The shop's case: 10 units at 9,54 as initial stock, then 10 bought at 12,00. With the average
// left at 0 the entry averaged 6,00; from the initial cost it is 10,77.
TEST(EstoqueInicial, CustoInicialEOMedioDeQueAProximaEntradaParte)
{
    Correcao c;
    // A zero average with a cost of 9,54 reproduces the shop's case.
    c.l().Executar(QStringLiteral("update produtos set medio = 0, custo = 9.54"));
    data::Sessao().CodigoSelecionado = QStringLiteral("000001");
    {
        TFormEstIni f(&c.l());
        f.EditEstoque->setText(QStringLiteral("10"));
        f.Confirme();
        ASSERT_TRUE(f.Gravado());
    }
    const auto valor = [&c](const char *sql) {
        return c.l().Consultar(QString::fromLatin1(sql)).linhas().front().value(0).toDouble();
    };
    // The initial stock copies the cost into the average, the cost and the ledger value alike.
    EXPECT_DOUBLE_EQ(valor("select medio from produtos"), 9.54);
    EXPECT_DOUBLE_EQ(valor("select custo from produtos"), 9.54);
    EXPECT_DOUBLE_EQ(valor("select valor from estfic"), 9.54);
    DadosMovimento entrada;
    entrada.Entrada = true;
    entrada.Codigo = QStringLiteral("000001");
    entrada.Quantidade = 10;
    entrada.Custo = 12;
    entrada.Data = QDate(2025, 6, 10);
    ConfirmarMovimento(c.l(), entrada);
    // Weighted average: (10 x 9,54 + 10 x 12) / 20 = 215,4 / 20 = 10,77; with the average left at
    // 0 it would be 120 / 20 = 6,00.
    EXPECT_NEAR(valor("select medio from produtos"), 10.77, 1e-9);

    // A unit cost given with the initial stock keeps its four decimals.
    c.l().Executar(QStringLiteral("insert into produtos (id, codigo, nome, medio, custo) values "
                                  "(gen_id(produto,1), '000002', 'CHA', 0, 0)"));
    // Fields are code, date, quantity 2,5 and unit cost 3,12344, which is cut to four decimals,
    // 3,1234, in all three places.
    InserirEstoqueInicial(c.l(), {QStringLiteral("000002"), QDate(2025, 6, 1), 2.5, 3.12344});
    EXPECT_DOUBLE_EQ(valor("select medio from produtos where codigo = '000002'"), 3.1234);
    EXPECT_DOUBLE_EQ(valor("select custo from produtos where codigo = '000002'"), 3.1234);
    EXPECT_DOUBLE_EQ(valor("select valor from estfic where codigo = '000002'"), 3.1234);
}

// Checks keyboard flow: Enter moves between the fields, and only Enter on the Confirme button
// tries to save.
TEST(EstoqueInicial, NumeroRuimDeixaAbertoEEnterNaoConfirmaSozinho)
{
    Correcao c;
    data::Sessao().CodigoSelecionado = QStringLiteral("000001");
    TFormEstIni::DataCompartilhada() = QDate(2025, 6, 10);
    TFormEstIni f(&c.l());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EditData->setFocus();
    // Tab and Enter from the date reach the quantity, never a button.
    QTest::keyClick(f.EditData, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.EditEstoque);
    f.EditData->setFocus();
    QTest::keyClick(f.EditData, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.EditEstoque);

    // Not a number: told, the dialog stays open with the quantity in focus, nothing written.
    f.EditEstoque->setText(QStringLiteral("abc-5"));
    // Enter on an invalid quantity does not validate it; it only moves the focus to the unit cost.
    QTest::keyClick(f.EditEstoque, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.EditCusto); // the unit cost comes next
    QTest::keyClick(f.EditCusto, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.BotaoConfirme);
    EXPECT_TRUE(f.isVisible());
    // Only Enter on the button validates; the failure returns the focus to the quantity so it can
    // be retyped.
    QTest::keyClick(f.BotaoConfirme, Qt::Key_Return);
    EXPECT_EQ(c.dialogos.registros.back().texto, QStringLiteral("Valor tem que ser  numerico"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.EditEstoque);
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from estfic")), 0);

    // An impossible date is refused naming the field.
    f.EditData->setText(QStringLiteral("31/02/25"));
    f.EditEstoque->setText(QStringLiteral("1.234,5"));
    f.Confirme();
    EXPECT_TRUE(
        c.dialogos.registros.back().texto.startsWith(QStringLiteral("Data inválida em \"Data\"")));
    EXPECT_TRUE(f.isVisible());

    // Once both fields are valid the dialog closes and the shared date becomes 01/03/2025 for the
    // next opening.
    f.EditData->setText(QStringLiteral("01/03/25"));
    f.Confirme();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.Gravado());
    EXPECT_EQ(c.contar(QStringLiteral("select count(*) from estfic where entrada = 1234.5 and "
                                      "data = '2025-03-01' and historico = 'Estoque Inicial'")),
              1);
    EXPECT_EQ(TFormEstIni::DataCompartilhada(), QDate(2025, 3, 1));
}

// Creates a database exception and a trigger that raises it on every estfic insert, so the write
// always fails.
TEST(EstoqueInicial, ErroDoBancoAparecePeloQueE)
{
    Correcao c;
    c.l().Executar(QStringLiteral("create exception recusa 'estoque recusado'"));
    c.l().Executar(QStringLiteral("create trigger estfic_recusa for estfic before insert as "
                                  "begin exception recusa; end"));
    data::Sessao().CodigoSelecionado = QStringLiteral("000001");
    TFormEstIni f(&c.l());
    f.show();
    f.EditEstoque->setText(QStringLiteral("3"));
    f.Confirme();
    ASSERT_FALSE(c.dialogos.registros.empty());
    // The message is a fixed prefix, a line break, and then the database's own text, shown as it
    // came.
    EXPECT_TRUE(c.dialogos.registros.back().texto.startsWith(
        QStringLiteral("Não foi possível gravar o estoque inicial.\n")));
    EXPECT_TRUE(c.dialogos.registros.back().texto.contains(QStringLiteral("estoque recusado")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Gravado());
}
