/*
 * Tests the start-up of the main window TForm1. The cases are a first start with no database, the
 * first-use form on its own, upgrades applied to an existing database, a login that sets no user,
 * an unreachable server, a file that cannot be created, and damaged files. Estacao points
 * MIRTELO_DIR at a temporary folder, injects what the locator returns and resets the global
 * session, and its destructor undoes all three. Its DialogosRoteirizados member records each
 * dialog and answers it from a script. Tests call Criar, which returns false when start-up ends,
 * then check the session, the recorded dialogs and the database through BancoTeste.
 */
#include "app/FormPrimeiroUso.h"
#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/Senhas.h"
#include "data/Sessao.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"
#include "platform/Localizador.h"
#include "shell/Form1.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A workstation with no server and, unless a test puts one there, no database file.
struct Estacao
{
    QTemporaryDir pasta;
    platform::DialogosRoteirizados dialogos;
    // pln is what the injected locator returns for any argument; the unreachable-server test
    // passes a host and port instead of the default.
    explicit Estacao(const QString &pln = QStringLiteral("nil"))
    {
        qputenv("MIRTELO_DIR", pasta.path().toUtf8());
        QDir().mkpath(pasta.path() + QStringLiteral("/Estoque"));
        platform::Localizador::injetar([pln](int) { return pln; });
        // The session is a shared global, so it is reset on entry and again on exit to keep one
        // test's login out of the next.
        data::Sessao() = data::TSessao();
    }
    ~Estacao()
    {
        platform::Localizador::restaurar();
        qunsetenv("MIRTELO_DIR");
        data::Sessao() = data::TSessao();
    }
    // Resolved on each call, after the constructor has pointed MIRTELO_DIR at pasta.
    QString banco() const { return platform::caminho(platform::Arquivo::BancoDados); }
    int contar(const QString &sql) const { return BancoTeste::contar(banco(), sql); }
    // Matches both the dialog kind, such as "tela" or "erro", and its title.
    bool registrou(const QString &tipo, const QString &titulo) const
    {
        for (const auto &r : dialogos.registros)
            if (r.tipo == tipo && r.titulo == titulo)
                return true;
        return false;
    }
};

void preencherPrimeiroUso(QDialog &tela)
{
    auto *f = qobject_cast<app::TFormPrimeiroUso *>(&tela);
    // ASSERT works here because the function returns void; on failure it returns without touching
    // the form.
    ASSERT_NE(f, nullptr);
    f->EditEmpresa->setText(QStringLiteral("Bar do Zé"));
    f->EditCidade->setText(QStringLiteral("Recife"));
    // The UF is given in lower case; the test expects "PE" in the database.
    f->EditUF->setText(QStringLiteral("pe"));
    f->EditUsuario->setText(QStringLiteral("gerente"));
    f->EditSenha->setText(QStringLiteral("s3nha"));
    f->EditConfirmacao->setText(QStringLiteral("s3nha"));
    f->Confirmar();
}

} // namespace

TEST(Inicio, PrimeiroInicioCriaOBancoEEntraComOMaster)
{
    Estacao e;
    // The callback fills whatever screen Criar shows as the first-use form and answers with that
    // form's own result.
    e.dialogos.aoExibirTela = [](QDialog &tela) {
        preencherPrimeiroUso(tela);
        return tela.result();
    };
    {
        shell::TForm1 principal;
        ASSERT_TRUE(principal.Criar());
        // The typed user "gerente" is stored as "GERENTE" and becomes the master user.
        EXPECT_EQ(data::Sessao().UsuarioLogado, QStringLiteral("GERENTE"));
        EXPECT_EQ(data::Sessao().UsuarioMaster, QStringLiteral("S"));
        EXPECT_FALSE(principal.painelAviso()->isVisibleTo(&principal));
        // The window is closed and destroyed before the counts, and the exit entry in logs is then
        // expected to be there.
        principal.close();
    }
    // The first user gets codvend 127 and a null senha column.
    EXPECT_EQ(
        e.contar(QStringLiteral("select count(*) from mirtelo where master = 'S' and codvend = 127 "
                                "and senha is null")),
        1);
    EXPECT_EQ(e.contar(QStringLiteral(
                  "select count(*) from empresa where empresa = 'Bar do Zé' and estado = 'PE'")),
              1);
    EXPECT_EQ(e.contar(QStringLiteral(
                  "select count(*) from logs where historico = 'Saiu do sistema nessa data e "
                  "hora' and usuario = 'GERENTE'")),
              1);
    // The ".criando" file next to the database must be gone once creation has finished.
    EXPECT_FALSE(QFile::exists(e.banco() + QStringLiteral(".criando")));
}

TEST(Inicio, PrimeiroUsoGuardaUFMaiusculaEPerguntaPeloCnpj)
{
    platform::DialogosRoteirizados dialogos;
    app::TFormPrimeiroUso f;
    f.show();
    f.EditEmpresa->setText(QStringLiteral("Bar do Zé"));
    // keyClicks goes through the field's input handling, which is expected to turn "sp" into "SP".
    QTest::keyClicks(f.EditUF, QStringLiteral("sp"));
    EXPECT_EQ(f.EditUF->text(), QStringLiteral("SP"));
    EXPECT_EQ(f.dados().Estado, QStringLiteral("SP"));
    f.EditUsuario->setText(QStringLiteral("gerente"));
    f.EditSenha->setText(QStringLiteral("s3nha"));
    f.EditConfirmacao->setText(QStringLiteral("s3nha"));

    // A wrong CNPJ is asked about; "Não" sends the user back to it.
    f.EditCNPJ->setText(QStringLiteral("12345"));
    dialogos.respostasPergunta.push_back(QMessageBox::No);
    f.Confirmar();
    // Only one dialog has appeared: the question about the CNPJ.
    ASSERT_EQ(dialogos.registros.size(), 1u);
    EXPECT_EQ(dialogos.registros.back().tipo, QStringLiteral("pergunta"));
    EXPECT_TRUE(
        dialogos.registros.back().texto.startsWith(QStringLiteral("O CNPJ informado (12345)")));
    EXPECT_TRUE(f.isVisible());
    // After "Não" the form stays open with the focus back on the CNPJ field.
    EXPECT_EQ(f.focusWidget(), f.EditCNPJ);
    // "Sim" takes it as typed.
    dialogos.respostasPergunta.push_back(QMessageBox::Yes);
    f.Confirmar();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // A right one is not asked about.
    app::TFormPrimeiroUso g;
    g.EditEmpresa->setText(QStringLiteral("Bar"));
    g.EditUsuario->setText(QStringLiteral("gerente"));
    g.EditSenha->setText(QStringLiteral("s3nha"));
    g.EditConfirmacao->setText(QStringLiteral("s3nha"));
    // A CNPJ with valid check digits, so no question is added and the count stays at 2.
    g.EditCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
    g.Confirmar();
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_EQ(dialogos.registros.size(), 2u);
}

TEST(Inicio, PrimeiroInicioCanceladoNaoDeixaBanco)
{
    Estacao e; // the scripted user rejects every screen
    shell::TForm1 principal;
    // With the first-use form rejected, start-up fails and leaves neither the database nor its
    // ".criando" file.
    EXPECT_FALSE(principal.Criar());
    EXPECT_FALSE(QFile::exists(e.banco()));
    EXPECT_FALSE(QFile::exists(e.banco() + QStringLiteral(".criando")));
}

TEST(Inicio, LimpaProdutosSemCodigoEConverteSenhasAntigas)
{
    Estacao e;
    BancoTeste::copiarModelo(e.banco());
    {
        data::TLogon l;
        ASSERT_TRUE(l.ConectarEm(e.banco()));
        for (const char *sql :
             {"insert into produtos (id, codigo) values (gen_id(produto,1), '')",
              "insert into produtos (id, codigo) values (gen_id(produto,1), null)",
              "insert into produtos (id, codigo) values (gen_id(produto,1), '000001')",
              "insert into mirtelo (id, nome, senha, master, codvend) values (1, 'ANA', 'XY', 'S', "
              "3)",
              "alter table mirtelo drop senhahash"})
            l.ExecutarSQL(QStringLiteral("atualiza"), QString::fromLatin1(sql),
                          QStringLiteral("exec"));
    }
    QString autenticado;
    {
        shell::TForm1 principal;
        principal.definirLogin([&](shell::TForm1 &f) {
            // The lower-case name and password are still expected to authenticate ANA once
            // start-up has converted the old password.
            const auto u =
                data::AutenticarUsuario(*f.Logon(), QStringLiteral("ana"), QStringLiteral("xy"));
            if (u)
                data::Sessao().UsuarioLogado = autenticado = u->Nome;
        });
        ASSERT_TRUE(principal.Criar());
    }
    EXPECT_EQ(autenticado, QStringLiteral("ANA"));
    // The products with an empty or null code are removed at start-up, leaving one.
    EXPECT_EQ(e.contar(QStringLiteral("select count(*) from produtos")), 1);
    // After conversion the plain senha column is empty for the one user.
    EXPECT_EQ(e.contar(QStringLiteral("select count(*) from mirtelo where senha is null")), 1);
}

TEST(Inicio, SemUsuarioLogadoOProgramaTermina)
{
    Estacao e;
    BancoTeste::copiarModelo(e.banco());
    shell::TForm1 principal;
    // A login step that sets no user makes Criar fail without showing any dialog.
    principal.definirLogin([](shell::TForm1 &) {});
    EXPECT_FALSE(principal.Criar());
    EXPECT_TRUE(e.dialogos.registros.empty());
}

TEST(Inicio, ServidorInacessivelMostraTFormErro)
{
    // Both answers to the connection-problem screen: Accepted continues start-up and Rejected ends
    // it.
    for (const int resposta : {QDialog::Accepted, QDialog::Rejected}) {
        // Each pass builds a fresh Estacao, so the two runs share no folder or session.
        Estacao e(QStringLiteral("127.0.0.1/3059")); // nothing listens there
        BancoTeste::copiarModelo(e.banco());
        e.dialogos.aoExibirTela = [resposta](QDialog &) { return resposta; };
        shell::TForm1 principal;
        principal.definirLogin(
            [](shell::TForm1 &) { data::Sessao().UsuarioLogado = QStringLiteral("ANA"); });
        EXPECT_EQ(principal.Criar(), resposta == QDialog::Accepted);
        EXPECT_TRUE(
            e.registrou(QStringLiteral("tela"), QStringLiteral(".: Problema da Conexão :.")));
        // "Abortar" ends quietly; "Conectar" goes on with the local file.
        EXPECT_FALSE(e.registrou(QStringLiteral("erro"), QStringLiteral("Erro")));
        if (resposta == QDialog::Accepted) {
            // After "Conectar" the connection string is the local database path.
            EXPECT_EQ(principal.Logon()->StringBanco(), e.banco());
        }
    }
}

TEST(Inicio, ErroNaCriacaoApareceNumaCaixaEEncerra)
{
    Estacao e;
    QFile lixo(e.banco());
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' at the database path make start-up fail before the login is requested.
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    shell::TForm1 principal;
    bool pediuLogin = false;
    principal.definirLogin([&](shell::TForm1 &) { pediuLogin = true; });
    EXPECT_FALSE(principal.Criar());
    EXPECT_FALSE(pediuLogin);
    // Exactly one dialog, of type "erro", with a non-empty text.
    ASSERT_EQ(e.dialogos.registros.size(), 1u);
    EXPECT_EQ(e.dialogos.registros[0].tipo, QStringLiteral("erro"));
    EXPECT_FALSE(e.dialogos.registros[0].texto.isEmpty());
}

// A damaged database file is named in Portuguese with the way out (a backup), and left as it
// was: nothing offers to create a new one over it.
TEST(Inicio, BancoDanificadoDizOndeEstaENaoESubstituido)
{
    const struct
    {
        const char *nome;
        qint64 tamanho; // -1: random bytes; otherwise a real database cut to this size
    } casos[] = {{"vazio", 0}, {"cortado", 65536}, {"lixo", -1}};
    for (const auto &c : casos) {
        Estacao e;
        if (c.tamanho < 0) {
            QFile f(e.banco());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Qt::Uninitialized skips the zero fill, since the loop below writes every byte.
            QByteArray bytes(200000, Qt::Uninitialized);
            for (qsizetype i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 7919 + 13) % 251);
            f.write(bytes);
        } else {
            data::CriarBancoDados(e.banco());
            // A real database cut down to 0 or 65536 bytes.
            ASSERT_TRUE(QFile::resize(e.banco(), c.tamanho));
        }
        QFile antes(e.banco());
        ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
        // The contents are read before Criar so the file can be compared byte for byte afterwards.
        const QByteArray conteudo = antes.readAll();
        antes.close();

        shell::TForm1 principal;
        principal.definirLogin([](shell::TForm1 &) { ADD_FAILURE() << "login on a damaged file"; });
        EXPECT_FALSE(principal.Criar()) << c.nome;
        ASSERT_EQ(e.dialogos.registros.size(), 1u) << c.nome; // no first-start screen either
        const QString texto = e.dialogos.registros[0].texto;
        EXPECT_EQ(e.dialogos.registros[0].tipo, QStringLiteral("erro"));
        EXPECT_TRUE(texto.contains(QStringLiteral("danificado"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(e.banco()))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("cópia de segurança"))) << texto.toStdString();
        // A message containing the English text "File size" must not reach the user.
        EXPECT_FALSE(texto.contains(QStringLiteral("File size"))) << texto.toStdString();
        QFile depois(e.banco());
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        EXPECT_EQ(depois.readAll(), conteudo) << c.nome;
    }
}

TEST(Inicio, VerificacaoDoFormatoDeData)
{
    // Only dd/mm/yy passes, with two digits per part and '/' separators. Surrounding spaces are
    // allowed; a four-digit year or single-digit parts are not.
    EXPECT_TRUE(shell::TForm1::FormatoDataCurtaValido(QStringLiteral("05/03/26")));
    EXPECT_TRUE(shell::TForm1::FormatoDataCurtaValido(QStringLiteral(" 05/03/26 ")));
    EXPECT_FALSE(shell::TForm1::FormatoDataCurtaValido(QStringLiteral("05-03-26")));
    EXPECT_FALSE(shell::TForm1::FormatoDataCurtaValido(QStringLiteral("05/03/2026")));
    EXPECT_FALSE(shell::TForm1::FormatoDataCurtaValido(QStringLiteral("5/3/26")));
}

TEST(Inicio, PainelDoOperador)
{
    data::Sessao().DadosEmpresa.Nome = QStringLiteral("ACME");
    data::Sessao().UsuarioLogado = QStringLiteral("ANA");
    // The exact layout of bars and spaces around the company and the operator.
    EXPECT_EQ(shell::TForm1::TextoPainelOperador(),
              QStringLiteral("|  ACME   |   Operador: ANA   | "));
    // The global session is reset here because this test sets it without an Estacao to undo it.
    data::Sessao() = data::TSessao();
}
