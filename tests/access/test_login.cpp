/*
 * Tests the login dialog: loading company data into the session, checking name and password
 * against stored users, counting failures, and ending the program after too many failures or on
 * Esc. The Login fixture resets the global session before and after each test, sets the company
 * name and city, and creates the master user ANA with mask 6. Attempts go through tentar, which
 * fills both fields and calls Entrar; message boxes are recorded by the scripted dialogs. One test
 * checks that Entrar is not reentered, and another that the picture frame appears only when an
 * image is configured.
 */
#include "access/FormProtecao.h"
#include "data/Consulta.h"
#include "data/ErroDados.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "support/BancoTeste.h"

#include "app/ImagemCentral.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using acesso::TFormProtecao;

namespace {

struct Login
{
    BancoTeste banco;
    platform::DialogosRoteirizados dialogos;
    Login()
    {
        // The session is global; resetting it here and in the destructor keeps tests from seeing
        // each other's login.
        data::Sessao() = data::TSessao();
        banco.logon().ExecutarSQL(
            QStringLiteral("atualiza"),
            QStringLiteral("update empresa set empresa = 'ACME', cidade = 'Natal'"),
            QStringLiteral("exec"));
        banco.criarUsuario(QStringLiteral("ANA"), QStringLiteral("segredo"), QStringLiteral("S"),
                           6);
    }
    ~Login() { data::Sessao() = data::TSessao(); }
    void tentar(TFormProtecao &f, const char *nome, const char *senha)
    {
        f.EditNome->setText(QString::fromUtf8(nome));
        f.EditSenha->setText(QString::fromUtf8(senha));
        f.Entrar();
    }
};

} // namespace

TEST(Login, NomeEmMinusculasComBrancosEntraEPreencheASessao)
{
    Login l;
    TFormProtecao f(&l.banco.logon());
    // The company data is in the session as soon as the form is built, before any login.
    EXPECT_EQ(data::Sessao().DadosEmpresa.Nome, QStringLiteral("ACME"));
    EXPECT_EQ(data::Sessao().DadosEmpresa.Cidade, QStringLiteral("Natal"));
    // Surrounding blanks are trimmed and the lower-case name still matches ANA.
    l.tentar(f, "  ana ", " segredo ");
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Login(), QStringLiteral("S"));
    EXPECT_EQ(f.NomeUsuario(), QStringLiteral("ANA"));
    EXPECT_EQ(f.MasterUsuario(), QStringLiteral("S"));
    EXPECT_EQ(data::Sessao().PermissoesUsuario, 6);
    EXPECT_EQ(data::Sessao().PermissoesAutorizadas, 6);
}

TEST(Login, TresErrosDepoisCertoEntraQuartoErroEncerra)
{
    {
        Login l;
        TFormProtecao f(&l.banco.logon());
        for (int i = 0; i < 3; ++i)
            l.tentar(f, "ANA", "errada");
        EXPECT_EQ(f.Falhas(), 3);
        EXPECT_FALSE(f.EncerrarPrograma());
        EXPECT_TRUE(f.EditSenha->text().isEmpty());
        // The stored password is accepted in upper case.
        l.tentar(f, "ANA", "SEGREDO");
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_FALSE(f.EncerrarPrograma());
    }
    Login l;
    TFormProtecao f(&l.banco.logon());
    // A fourth failure rejects the dialog, asks the program to end and leaves no user in the
    // session.
    for (int i = 0; i < 4; ++i)
        l.tentar(f, "ANA", "errada");
    EXPECT_TRUE(f.EncerrarPrograma());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(
        l.dialogos.contem(QStringLiteral("aviso"), QStringLiteral("Usuário ou senha incorretos.")));
    EXPECT_TRUE(l.dialogos.contem(QStringLiteral("erro"),
                                  QStringLiteral("Número de tentativas esgotado.")));
    EXPECT_TRUE(data::Sessao().UsuarioLogado.isEmpty());
}

TEST(Login, CamposVaziosEErroDoBancoNaoContamComoFalha)
{
    Login l;
    TFormProtecao f(&l.banco.logon());
    // A blank name or blank password only asks for the field and does not count as a failure.
    l.tentar(f, "  ", "x");
    l.tentar(f, "ANA", " ");
    EXPECT_TRUE(l.dialogos.contem(QStringLiteral("informacao"),
                                  QStringLiteral("Informe o nome do usuário.")));
    EXPECT_TRUE(
        l.dialogos.contem(QStringLiteral("informacao"), QStringLiteral("Informe a senha.")));
    // With the connection closed, the lookup fails with a database error, which is reported but
    // not counted, and the button is enabled again.
    l.banco.logon().Desconectar();
    l.tentar(f, "ANA", "segredo");
    ASSERT_FALSE(l.dialogos.registros.empty());
    EXPECT_TRUE(l.dialogos.registros.back().texto.startsWith(
        QStringLiteral("Erro ao entrar no sistema: ")));
    EXPECT_EQ(f.Falhas(), 0);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.EncerrarPrograma());
    EXPECT_TRUE(f.BotaoEntrar->isEnabled());
}

TEST(Login, EntrarRepetidoDuranteUmaVerificacaoNaoConsultaDeNovo)
{
    Login l;
    TFormProtecao f(&l.banco.logon());
    int consultas = 0;
    data::Consulta::definirRastreio([&](const QString &t) {
        consultas += t.contains(QStringLiteral("FROM MIRTELO"), Qt::CaseInsensitive) ? 1 : 0;
    });
    // The warning box runs while the first "Entrar" is still being processed.
    l.dialogos.aoRegistrar = [&](const platform::DialogosRoteirizados::Registro &) {
        f.EditSenha->setText(QStringLiteral("SEGREDO"));
        f.Entrar();
    };
    l.tentar(f, "ANA", "errada");
    data::Consulta::definirRastreio(nullptr);
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(f.Falhas(), 1);
}

TEST(Login, EscSaiEEncerra)
{
    Login l;
    TFormProtecao f(&l.banco.logon());
    f.show();
    // Esc closes the dialog and asks the program to end; building the form without a logon throws
    // ErroDados.
    QTest::keyClick(f.EditNome, Qt::Key_Escape);
    EXPECT_TRUE(f.EncerrarPrograma());
    EXPECT_FALSE(f.isVisible());
    EXPECT_THROW(TFormProtecao(nullptr), data::ErroDados);
}

// The picture box shows the central picture, or is not there at all: never an empty frame.
TEST(Login, QuadroDaImagemSoComImagem)
{
    Login l;
    {
        TFormProtecao sem(&l.banco.logon());
        EXPECT_FALSE(sem.Imagem()->isVisibleTo(&sem));
    }
    const QString imagem = l.banco.pasta() + QStringLiteral("/logo.png");
    QImage(40, 20, QImage::Format_RGB32).save(imagem);
    // The first line of this file names the image to show in the picture box.
    QFile ini(l.banco.pasta() + QStringLiteral("/Estoque/templogo.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(imagem.toUtf8() + "\r\n");
    ini.close();
    TFormProtecao com(&l.banco.logon());
    EXPECT_TRUE(com.Imagem()->isVisibleTo(&com));
    EXPECT_FALSE(com.Imagem()->imagem().isNull());
}
