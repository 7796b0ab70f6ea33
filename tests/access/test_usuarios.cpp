/*
 * Drives the user-maintenance screen TFormManSen and the data calls behind it, SalvarUsuario,
 * AbrirUsuarios and AutenticarUsuario, against a fresh BancoTeste database per test. Each test
 * seeds rows in the mirtelo table, through criarUsuario or raw SQL, and opens the form, which
 * loads the first user by name. It then fills fields, calls Salvar or Excluir, and checks the last
 * recorded message and the rows left behind. DialogosRoteirizados records every message shown and
 * hands out queued answers in order, so any question a test expects must be queued before the call
 * that asks it.
 */
#include "access/DadosUsuarios.h"
#include "access/FormManSen.h"
#include "data/Logon.h"
#include "data/Senhas.h"
#include "platform/Dialogos.h"
#include "support/BancoTeste.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using acesso::TFormManSen;

namespace {

// Per-test fixture: the database and the dialog recorder live and die with it, so no user or
// queued answer leaks between tests.
struct Usuarios
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    data::TLogon &l() { return banco.logon(); }
    int contar(const QString &sql) { return BancoTeste::contar(banco.caminhoBanco(), sql); }
    // Guarding the empty case lets a test that expected a message fail on a mismatch instead of
    // reading past an empty list.
    QString ultimo() const
    {
        return dialogos.registros.empty() ? QString() : dialogos.registros.back().texto;
    }
    // Reads the stored hash through a bound :N parameter; tests compare it before and after a save
    // to see whether the password was rewritten.
    QString hash(const char *nome)
    {
        return l()
            .Consultar(QStringLiteral("select senhahash from mirtelo where nome = :N"),
                       {{QStringLiteral("N"), QString::fromLatin1(nome)}})
            .texto(QStringLiteral("SENHAHASH"));
    }
    // True only when AutenticarUsuario yields a value; the tests expect it to accept names and
    // passwords typed in a different case from the ones saved.
    bool entra(const char *nome, const char *senha)
    {
        return data::AutenticarUsuario(l(), QString::fromLatin1(nome), QString::fromLatin1(senha))
            .has_value();
    }
};

} // namespace

TEST(Usuarios, NomeRepetidoEmOutraCaixaERecusadoENomeDigitadoGuarda15)
{
    Usuarios u;
    u.banco.criarUsuario(QStringLiteral("DONO"), QStringLiteral("d1"), QStringLiteral("S"), 127);
    TFormManSen f(&u.l());
    f.show();
    f.Novo();
    // Surrounding spaces and lower case still collide with the stored DONO, so the save is refused
    // and the table keeps its single row.
    f.EditNome->setText(QStringLiteral(" dono "));
    f.EditSenha->setText(QStringLiteral("x9"));
    f.Salvar();
    EXPECT_EQ(u.ultimo(), QStringLiteral("Este nome de usuário já está cadastrado."));
    EXPECT_EQ(u.contar(QStringLiteral("select count(*) from mirtelo")), 1);

    f.EditNome->clear();
    // Typing the 20 letters one key at a time lets the field's length limit act, so only the first
    // 15, ABCDEFGHIJKLMNO, reach the database.
    QTest::keyClicks(f.EditNome, QStringLiteral("abcdefghijklmnopqrst"));
    f.Salvar();
    EXPECT_EQ(u.ultimo(), QStringLiteral("Usuário salvo com sucesso."));
    EXPECT_EQ(
        u.contar(QStringLiteral("select count(*) from mirtelo where nome = 'ABCDEFGHIJKLMNO'")), 1);
    // The data operation cuts what the field did not.
    acesso::SalvarUsuario(u.l(), 0, QStringLiteral(" zyxwvutsrqponmlkjihg "), QStringLiteral("z1"),
                          QStringLiteral(" s"), 0);
    // ' zyxwvutsrqponmlkjihg ' is trimmed, upper-cased and cut to its first 15 letters, giving
    // ZYXWVUTSRQPONML, and the master flag ' s' is stored as 'S'.
    EXPECT_EQ(u.contar(QStringLiteral(
                  "select count(*) from mirtelo where nome = 'ZYXWVUTSRQPONML' and master = 'S'")),
              1);
    // A search in lower case finds the name (CONTAINING ignores case).
    EXPECT_EQ(acesso::AbrirUsuarios(u.l(), QStringLiteral("jklm")).size(), 1u);
}

TEST(Usuarios, SenhaSoComoHashNuncaRepetidaEMantidaQuandoEmBranco)
{
    Usuarios u;
    u.banco.criarUsuario(QStringLiteral("DONO"), QStringLiteral("d1"), QStringLiteral("S"), 127);
    u.banco.criarUsuario(QStringLiteral("CAIXA"), QStringLiteral("c1"), QStringLiteral("N"), 2);
    TFormManSen f(&u.l());
    f.show();
    // CAIXA sorts before DONO, so the form opens on it, and the password field starts blank rather
    // than showing anything stored.
    ASSERT_EQ(f.EditNome->text(), QStringLiteral("CAIXA")); // first by name
    EXPECT_TRUE(f.EditSenha->text().isEmpty());
    const QString antes = u.hash("CAIXA");

    // Unchanged (empty) password: the stored hash stays.
    f.chkFicha->setChecked(true);
    f.Salvar();
    EXPECT_EQ(u.ultimo(), QStringLiteral("Usuário salvo com sucesso."));
    EXPECT_EQ(u.hash("CAIXA"), antes);
    EXPECT_TRUE(u.entra("caixa", "c1"));
    EXPECT_TRUE(f.EditSenha->text().isEmpty());

    // Another user's password, typed in any case, is refused.
    f.EditSenha->setText(QStringLiteral(" D1"));
    f.Salvar();
    EXPECT_EQ(u.ultimo(), QStringLiteral("Esta senha já está sendo usada por outro usuário."));
    EXPECT_EQ(u.hash("CAIXA"), antes);

    // His own password typed again passes and is hashed afresh.
    f.EditSenha->setText(QStringLiteral("c1"));
    f.Salvar();
    EXPECT_EQ(u.ultimo(), QStringLiteral("Usuário salvo com sucesso."));
    EXPECT_NE(u.hash("CAIXA"), antes);
    EXPECT_TRUE(u.entra("CAIXA", "c1"));

    // A new password replaces the old one.
    f.EditSenha->setText(QStringLiteral("novo7"));
    f.Salvar();
    EXPECT_TRUE(u.entra("CAIXA", "NOVO7"));
    EXPECT_FALSE(u.entra("CAIXA", "c1"));

    // A new user must type one, and may not take one in use.
    f.Novo();
    f.EditNome->setText(QStringLiteral("FISCAL"));
    f.Salvar();
    EXPECT_EQ(u.ultimo(), QStringLiteral("Informe a senha."));
    f.EditSenha->setText(QStringLiteral("novo7"));
    f.Salvar();
    EXPECT_EQ(u.ultimo(), QStringLiteral("Esta senha já está sendo usada por outro usuário."));
    EXPECT_EQ(u.contar(QStringLiteral("select count(*) from mirtelo")), 2);

    // The plain password column stays null for every row, and no recorded message may echo the new
    // password in the upper-case form it is checked in.
    EXPECT_EQ(u.contar(QStringLiteral("select count(*) from mirtelo where senha is not null")), 0);
    for (const auto &r : u.dialogos.registros)
        EXPECT_FALSE(r.texto.contains(QStringLiteral("NOVO7"))) << r.texto.toStdString();
}

TEST(Usuarios, UsuarioSemHashPrecisaDigitarSenha)
{
    Usuarios u;
    u.banco.criarUsuario(QStringLiteral("DONO"), QStringLiteral("d1"), QStringLiteral("S"), 127);
    // ANTIGO is inserted with no hash, the way a row without a password looks to the form.
    u.l().Executar(QStringLiteral("insert into mirtelo (id, nome, master, codvend) values "
                                  "(gen_id(senha, 1), 'ANTIGO', 'N', 0)"));
    TFormManSen f(&u.l());
    ASSERT_EQ(f.EditNome->text(), QStringLiteral("ANTIGO"));
    f.chkKits->setChecked(true);
    // With no stored hash, a blank password cannot count as keeping the old one, so even a
    // permissions-only save asks for a password.
    f.Salvar();
    EXPECT_EQ(u.ultimo(), QStringLiteral("Informe a senha."));
    f.EditSenha->setText(QStringLiteral("a1"));
    f.Salvar();
    EXPECT_TRUE(u.entra("ANTIGO", "A1"));
}

TEST(Usuarios, OUnicoMasterNaoPerdeOFlagNemEExcluido)
{
    Usuarios u;
    u.banco.criarUsuario(QStringLiteral("DONO"), QStringLiteral("d1"), QStringLiteral("S"), 127);
    TFormManSen f(&u.l());
    // With DONO as the only user, the form opens on it with the master box ticked.
    ASSERT_TRUE(f.chkMaster->isChecked());
    f.chkMaster->setChecked(false);
    f.Salvar();
    EXPECT_EQ(u.ultimo(), QStringLiteral("Deve existir ao menos um usuário MASTER."));
    EXPECT_EQ(u.contar(QStringLiteral("select count(*) from mirtelo where master = 'S'")), 1);

    // Even unchecked on the screen, the stored flag is what protects the row from deletion.
    u.dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    f.Excluir();
    EXPECT_EQ(u.ultimo(), QStringLiteral("O único usuário MASTER não pode ser excluído."));
    EXPECT_EQ(u.contar(QStringLiteral("select count(*) from mirtelo")), 1);

    // With a second master (stored in lower case) either may go.
    u.banco.criarUsuario(QStringLiteral("ADMIN"), QStringLiteral("a1"), QStringLiteral("s"), 0);
    u.dialogos.respostasPergunta = {QMessageBox::Yes, QMessageBox::Yes}; // discard, delete
    // Reloading the list makes ADMIN visible; procurar finds its row by the NOME column, and
    // opening it loads ADMIN into the fields.
    f.AtualizarLista();
    f.lista()->setCurrentIndex(f.modelo()->index(
        f.modelo()->procurar(QStringLiteral("NOME"), QStringLiteral("ADMIN")), 0));
    f.AbrirSelecionado();
    ASSERT_EQ(f.EditNome->text(), QStringLiteral("ADMIN"));
    f.Excluir();
    // The last message is the confirmation itself, so no error followed it, and the form falls
    // back to the remaining user.
    EXPECT_EQ(u.ultimo(), QStringLiteral("Deseja excluir definitivamente este usuário?"));
    EXPECT_EQ(u.contar(QStringLiteral("select count(*) from mirtelo where nome = 'ADMIN'")), 0);
    EXPECT_EQ(f.EditNome->text(), QStringLiteral("DONO"));
}

TEST(Usuarios, SoOsOitoBitsBaixosContamEOBit128NuncaEGravado)
{
    const struct
    {
        int gravado;
        int caixas; // mask the seven boxes show
    } casos[] = {{255, 127}, {132, 4}, {256 + 6, 6}, {0, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.gravado);
        Usuarios u;
        u.banco.criarUsuario(QStringLiteral("DONO"), QStringLiteral("d1"), QStringLiteral("S"),
                             c.gravado);
        TFormManSen f(&u.l());
        EXPECT_EQ(f.Permissoes(), c.caixas);
        // Bit 1 drives the products box and bit 64 the purchases box.
        EXPECT_EQ(f.chkProdutos->isChecked(), bool(c.caixas & 1));
        EXPECT_EQ(f.chkCompras->isChecked(), bool(c.caixas & 64));
        f.Salvar();
        EXPECT_EQ(u.contar(QStringLiteral("select codvend from mirtelo")), c.caixas);
    }
}

// The 310 names are inserted from U309 down to U000, so insertion order is the reverse of name
// order and only sorting by name yields U000 to U299.
TEST(Usuarios, MaisDe300UsuariosListaOsPrimeiros300PorNome)
{
    Usuarios u;
    // No hashes: listing never reads them, and 310 of them would only slow the test down.
    for (int i = 309; i >= 0; --i)
        u.l().Executar(
            QStringLiteral("insert into mirtelo (id, nome, master, codvend) values "
                           "(gen_id(senha, 1), :N, 'S', 0)"),
            {{QStringLiteral("N"), QStringLiteral("U%1").arg(i, 3, 10, QLatin1Char('0'))}});
    TFormManSen f(&u.l());
    ASSERT_EQ(f.modelo()->rowCount(), 300);
    EXPECT_EQ(f.modelo()->linha(0).value(QStringLiteral("NOME")).toString(),
              QStringLiteral("U000"));
    EXPECT_EQ(f.modelo()->linha(299).value(QStringLiteral("NOME")).toString(),
              QStringLiteral("U299"));
    EXPECT_EQ(f.EditNome->text(), QStringLiteral("U000"));
    // Rows in the list model carry no SENHAHASH column at all.
    EXPECT_FALSE(f.modelo()->linha(0).contains(QStringLiteral("SENHAHASH")));
}
