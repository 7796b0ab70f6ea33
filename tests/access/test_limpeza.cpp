/*
 * Tests the cleanup dialog that, for each group marked "S" and confirmed, backs up the database
 * and then deletes that group's tables. The Limpeza fixture fills a test database with products,
 * ledger rows, an order, a client, a supplier and records that cleanup never touches, and fixes
 * the clock so the backup file name is known in advance. Tests drive the form through its edits
 * and Confirmar, answer message boxes in order through the scripted dialogs, and check row counts,
 * recorded messages and the backup. Other tests call ExecutarLimpezaArquivo directly, break the
 * backup program, or make a delete fail through a trigger.
 */
#include "access/FormLimpa.h"
#include "access/Limpeza.h"
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "platform/Dialogos.h"
#include "platform/Relogio.h"
#include "support/BancoTeste.h"
#include "support/Esperar.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using acesso::TFormLimpa;

namespace {

// Text of the final notice shown once every marked group has been handled.
const QString Concluido = QStringLiteral("Processo concluido");

// Two products with three ledger rows, an order with two lines, a client and a supplier; and
// what initialisation never touches: a group, a cost centre and a user.
struct Limpeza
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    Limpeza()
    {
        const char *comandos[] = {
            "insert into produtos (id, codigo, nome, estgeral) values (1, '000001', 'CAFE', 5)",
            "insert into produtos (id, codigo, nome, estgeral) values (2, '000002', 'LEITE', 9)",
            "insert into estfic (id, codigo, entrada, saida) values (1, '000001', 5, 0)",
            "insert into estfic (id, codigo, entrada, saida) values (2, '000002', 10, 0)",
            "insert into estfic (id, codigo, entrada, saida) values (3, '000002', 0, 1)",
            "insert into compras (codigo, forne) values (1, 1)",
            "insert into compped (codped, codigo, quant) values (1, '000001', 2)",
            "insert into compped (codped, codigo, quant) values (1, '000002', 3)",
            "insert into clientes (id, codigo, nome) values (1, 1, 'JOSE')",
            "insert into fornecedor (id, codigo, nome) values (1, 1, 'MOINHO')",
            "insert into tipos (id, codigo, nome, quant, valor) values (1, 1, 'BEBIDAS', 0, 0)",
            "insert into genero (id, codigo, genero) values (1, 1, 'COZINHA')",
        };
        for (const char *c : comandos)
            banco.logon().Executar(QString::fromLatin1(c));
        banco.criarUsuario(QStringLiteral("DONO"), QStringLiteral("d1"), QStringLiteral("S"), 1);
        // The fixed time is what makes the backup name in copia() end in 20250314-093005; the
        // destructor restores the real clock so later tests are unaffected.
        platform::Relogio::fixar(QDateTime(QDate(2025, 3, 14), QTime(9, 30, 5)));
    }
    ~Limpeza() { platform::Relogio::restaurar(); }
    // The table argument is pasted after "from", so it may carry a where clause, as in counting
    // products with zero stock.
    int contar(const QString &tabela) const { return contarEm(banco.caminhoBanco(), tabela); }
    static int contarEm(const QString &caminho, const QString &tabela)
    {
        return BancoTeste::contar(caminho, QStringLiteral("select count(*) from ") + tabela);
    }
    QString copia() const
    {
        return banco.pasta() + QStringLiteral("/Estoque/ESTFBMIRT26-20250314-093005.fbk");
    }
    QStringList copias() const
    {
        return QDir(banco.pasta() + QStringLiteral("/Estoque"))
            .entryList({QStringLiteral("*.fbk")}, QDir::Files);
    }
    // Matches by title and text prefix, so an empty text matches any box with that title.
    bool mostrou(const QString &titulo, const QString &texto) const
    {
        for (const auto &r : dialogos.registros)
            if (r.titulo == titulo && r.texto.startsWith(texto))
                return true;
        return false;
    }
};

// A backup restored into a database of its own answers the row counts it holds.
int contarNaCopia(const QString &copia, const QString &pasta, const QString &tabela)
{
    // The backup is restored once per test folder; later calls reuse the restored file, which is
    // only right while the backup itself does not change within the test.
    const QString restaurado = pasta + QStringLiteral("/restaurado.fdb");
    if (!QFile::exists(restaurado)) {
        QProcess gbak;
        gbak.start(platform::ProgramaGbak(), {QStringLiteral("-c"), QStringLiteral("-user"),
                                              QStringLiteral("SYSDBA"), copia, restaurado});
        // A restore that times out after 60 seconds or exits nonzero yields -1, which no expected
        // count equals.
        if (!gbak.waitForFinished(60000) || gbak.exitCode() != 0)
            return -1;
    }
    return Limpeza::contarEm(restaurado, tabela);
}

} // namespace

TEST(Limpeza, Grupos1e2MarcadosComCopiaGravadaAntesDeExcluir)
{
    Limpeza t;
    TFormLimpa f(&t.banco.logon());
    f.show();
    f.Edit2->setText(QStringLiteral("S"));
    f.Edit3->setText(QStringLiteral("s"));
    // One scripted answer is consumed per message box, in order: yes to deleting products, one for
    // the backup notice, yes to deleting the ledger, one for the final notice.
    t.dialogos.respostasMensagem = {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("S"),
                                    QStringLiteral("N")};
    // When the user is told where the backup is, nothing has been deleted yet.
    int ledgerAoAvisar = -1;
    // Runs as each box is recorded; at the backup notice it counts the ledger, which must still
    // hold all 3 rows, proving the copy is made before anything is deleted.
    t.dialogos.aoRegistrar = [&](const platform::DialogosRoteirizados::Registro &r) {
        if (r.texto.startsWith(QStringLiteral("Cópia de segurança")))
            ledgerAoAvisar = t.contar(QStringLiteral("estfic"));
    };
    f.Confirmar();
    t.dialogos.aoRegistrar = nullptr;

    // The order shows the backup is made after the first group is confirmed and before the second
    // group is asked about, and only once.
    ASSERT_EQ(t.dialogos.registros.size(), 4u);
    EXPECT_EQ(t.dialogos.registros[0].texto,
              QStringLiteral("Tem certeza que deseja excluir o cadastro de produtos?"));
    EXPECT_EQ(t.dialogos.registros[1].texto,
              QStringLiteral("Cópia de segurança do banco de dados gravada em:\r\n") +
                  QDir::toNativeSeparators(t.copia()));
    EXPECT_EQ(t.dialogos.registros[2].texto,
              QStringLiteral("Tem certeza que deseja excluir a ficha de movimento do estoque?"));
    EXPECT_EQ(t.dialogos.registros[3].texto, Concluido);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(ledgerAoAvisar, 3);

    EXPECT_EQ(t.contar(QStringLiteral("estfic")), 0);
    EXPECT_EQ(t.contar(QStringLiteral("produtos")), 0);
    // Tables outside the two marked groups, including the ones the fixture does not fill, must
    // still have rows.
    for (const char *intocada :
         {"compras", "compped", "clientes", "fornecedor", "tipos", "genero", "mirtelo", "empresa"})
        EXPECT_GT(t.contar(QString::fromLatin1(intocada)), 0) << intocada;

    // The copy opens as a database with every row the deletion removed.
    EXPECT_EQ(t.copias(), QStringList{QFileInfo(t.copia()).fileName()});
    // A copy of the whole database is for its owner's eyes only.
    const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Masking with the group and other read/write bits must leave nothing set.
    EXPECT_EQ(QFileInfo(t.copia()).permissions() & outros, QFileDevice::Permissions());
    // The restored copy still holds the 3 ledger rows and 2 products the deletion removed.
    EXPECT_EQ(contarNaCopia(t.copia(), t.banco.pasta(), QStringLiteral("estfic")), 3);
    EXPECT_EQ(contarNaCopia(t.copia(), t.banco.pasta(), QStringLiteral("produtos")), 2);
}

TEST(Limpeza, GrupoDoLedgerZeraOSaldoEMantemOsProdutos)
{
    Limpeza t;
    // Group 2 empties the ledger and zeroes estgeral on both products instead of deleting them;
    // group 3 empties compras and compped; group 6 is rejected with ErroDados.
    acesso::ExecutarLimpezaArquivo(t.banco.logon(), 2);
    EXPECT_EQ(t.contar(QStringLiteral("estfic")), 0);
    EXPECT_EQ(t.contar(QStringLiteral("produtos where estgeral = 0")), 2);
    acesso::ExecutarLimpezaArquivo(t.banco.logon(), 3);
    EXPECT_EQ(t.contar(QStringLiteral("compras")) + t.contar(QStringLiteral("compped")), 0);
    EXPECT_THROW(acesso::ExecutarLimpezaArquivo(t.banco.logon(), 6), data::ErroDados);
}

TEST(Limpeza, NadaMarcadoOuNaoRespondidoNaoExcluiNemCopia)
{
    Limpeza t;
    {
        TFormLimpa f(&t.banco.logon());
        // With no group marked, Confirmar only shows the final notice.
        f.Confirmar();
        ASSERT_EQ(t.dialogos.registros.size(), 1u);
        EXPECT_EQ(t.dialogos.registros[0].texto, Concluido);
    }
    t.dialogos.registros.clear();
    {
        TFormLimpa f(&t.banco.logon());
        f.Edit3->setText(QStringLiteral("S"));
        // The only group marked is answered "N": nothing is deleted and no backup is written.
        t.dialogos.respostasMensagem = {QStringLiteral("N")};
        f.Confirmar();
        ASSERT_EQ(t.dialogos.registros.size(), 2u);
        EXPECT_EQ(t.dialogos.registros[1].texto, Concluido);
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(t.contar(QStringLiteral("estfic")), 3);
    EXPECT_TRUE(t.copias().isEmpty());
}

TEST(Limpeza, FalhaNoSegundoComandoDoGrupoDeixaAsTabelasComoEstavam)
{
    Limpeza t;
    data::TLogon &l = t.banco.logon();
    // The trigger makes any delete on produtos raise an exception, so cleaning the products group
    // fails partway.
    l.Executar(QStringLiteral("create exception produtos_travados 'Produtos travados'"));
    l.Executar(QStringLiteral("create trigger produtos_bd for produtos active before delete as "
                              "begin exception produtos_travados; end"));
    TFormLimpa f(&l);
    f.show();
    f.Edit2->setText(QStringLiteral("S"));
    f.Edit5->setText(QStringLiteral("S"));
    // Yes to products, an answer for the backup notice, and a spare "N" that must not be needed,
    // since clients are never asked about.
    t.dialogos.respostasMensagem = {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N")};
    f.Confirmar();
    EXPECT_TRUE(t.mostrou(QStringLiteral("Erro"), QString()));
    EXPECT_TRUE(t.dialogos.registros.back().texto.contains(QStringLiteral("Produtos travados")));
    EXPECT_FALSE(
        t.mostrou(QStringLiteral("Excluir"),
                  QStringLiteral("Tem certeza que deseja excluir o cadastro de clientes?")));
    EXPECT_FALSE(t.mostrou(QStringLiteral("Atencao"), Concluido));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.BotaoConfirmar->isEnabled());
    // The ledger keeps its 3 rows even though only produtos is blocked, so what the group deleted
    // before the failure is undone.
    EXPECT_EQ(t.contar(QStringLiteral("estfic")), 3);
    EXPECT_EQ(t.contar(QStringLiteral("produtos")), 2);
    EXPECT_EQ(t.contar(QStringLiteral("clientes")), 1);
}

TEST(Limpeza, CopiaQueFalhaImpedeAExclusao)
{
    // One program exits with an error and the other does not exist; both must stop the deletion
    // with the same message.
    const char *programas[] = {"/bin/false", "/nao/existe/gbak"};
    for (const char *programa : programas) {
        SCOPED_TRACE(programa);
        Limpeza t;
        TFormLimpa f(&t.banco.logon());
        f.show();
        // Replaces the backup program the form runs, so the backup step fails.
        f.ProgramaCopia = QString::fromLatin1(programa);
        f.Edit2->setText(QStringLiteral("S"));
        t.dialogos.respostasMensagem = {QStringLiteral("S"), QStringLiteral("N")};
        f.Confirmar();
        EXPECT_TRUE(t.mostrou(QStringLiteral("Erro"),
                              QStringLiteral("Não foi possível gravar a cópia de segurança do "
                                             "banco de dados. Nenhum arquivo foi excluído.")));
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(t.copias().isEmpty());
        // The connection is back for whatever the user does next.
        EXPECT_TRUE(t.banco.logon().Conectado());
        EXPECT_EQ(t.contar(QStringLiteral("estfic")), 3);
        EXPECT_EQ(t.contar(QStringLiteral("produtos")), 2);
    }
}

// Only S or N is accepted, lower case is raised to upper, and Enter moves focus along the edits
// and then to the confirm button.
TEST(Limpeza, CamposAceitamSoSeNEEnterAvanca)
{
    Limpeza t;
    TFormLimpa f(&t.banco.logon());
    f.show();
    f.Edit2->clear();
    // Typing "x" is refused and leaves the cleared field empty.
    QTest::keyClicks(f.Edit2, QStringLiteral("x"));
    EXPECT_EQ(f.Edit2->text(), QString());
    QTest::keyClicks(f.Edit2, QStringLiteral("s"));
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("S"));
    for (QLineEdit *e : {f.Edit2, f.Edit3, f.Edit4, f.Edit5})
        QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.Edit6);
    QTest::keyClick(f.Edit6, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.BotaoConfirmar);
    // Leaving an edit empty reads "N".
    f.Edit4->clear();
    // Emitting editingFinished directly triggers the empty-becomes-N rule without moving focus.
    emit f.Edit4->editingFinished();
    EXPECT_EQ(f.Edit4->text(), QStringLiteral("N"));
    EXPECT_TRUE(t.dialogos.registros.empty());
}

// However the user reaches a field (Enter, Tab, a click), typing S or N gives that answer: the
// "N" already there is not in the way.
TEST(Limpeza, CampoAlcancadoAceitaALetraDigitada)
{
    Limpeza t;
    TFormLimpa f(&t.banco.logon());
    f.show();
    QTest::keyClick(f.Edit2, Qt::Key_Return); // Enter from the first field
    ASSERT_EQ(f.focusWidget(), f.Edit3);
    QTest::keyClicks(f.Edit3, QStringLiteral("s"));
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("S"));
    QTest::keyClick(f.Edit3, Qt::Key_Tab);
    ASSERT_EQ(f.focusWidget(), f.Edit4);
    QTest::keyClicks(f.Edit4, QStringLiteral("S"));
    EXPECT_EQ(f.Edit4->text(), QStringLiteral("S"));
    // The click lands near the right end of the field, after the existing letter, so the typed
    // letter must replace it wherever the caret is.
    QTest::mouseClick(f.Edit6, Qt::LeftButton, {}, QPoint(f.Edit6->width() - 2, 5));
    QTest::keyClicks(f.Edit6, QStringLiteral("s"));
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("S"));
    QTest::keyClicks(f.Edit6, QStringLiteral("n"));
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("N"));
    // On focus the answer is selected, ready to be replaced.
    f.Edit5->setFocus();
    // The selection appears only after focus is taken, so the test waits up to 2000 ms for it.
    ESPERAR_QUE(f.Edit5->hasSelectedText(), 2000);
    EXPECT_EQ(f.Edit5->selectedText(), QStringLiteral("N"));
}
