/*
 * Tests of the network setup form TFormSetupRede, each against a fresh Instalacao: a temporary
 * folder named through MIRTELO_DIR, plus a recorder of the dialogs shown. Instalacao is declared
 * before the form, so the variable is set when the form is built, and the form is destroyed before
 * the folder is removed. Saving writes the address and a mode flag (1 for server, 0 for terminal),
 * each line ended by CR LF. The form then reports that the program must close.
 */
#include "app/FormSetupRede.h"
#include "platform/Caminhos.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Instalacao
{
    QTemporaryDir pasta;
    platform::DialogosRoteirizados dialogos;
    // Set before any form exists and cleared on destruction, so platform::caminho resolves inside
    // this test's folder.
    Instalacao() { qputenv("MIRTELO_DIR", pasta.path().toUtf8()); }
    ~Instalacao() { qunsetenv("MIRTELO_DIR"); }

    // Returns the marker <ausente> when the file cannot be opened, so a missing file can be told
    // apart from an empty one.
    QByteArray arquivo() const
    {
        QFile f(platform::caminho(platform::Arquivo::SetupRede));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    void escrever(const QByteArray &conteudo)
    {
        // A fresh folder has no Estoque subfolder, and the setup file is opened below it, so the
        // folder is created first.
        QDir().mkpath(pasta.path() + QStringLiteral("/Estoque"));
        QFile f(platform::caminho(platform::Arquivo::SetupRede));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
};

} // namespace

TEST(SetupRede, SemArquivoAbreComoServidorESalvaComCrLf)
{
    Instalacao i;
    app::TFormSetupRede f;
    // With no setup file, the form starts in server mode, with the address fixed at loopback and
    // locked.
    EXPECT_TRUE(f.modoServidor());
    EXPECT_EQ(f.editEndereco()->text(), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(f.editEndereco()->isEnabled());
    EXPECT_EQ(f.rotuloInfoTitulo()->text(), QStringLiteral("Computador servidor"));
    f.botaoSalvar()->click();
    EXPECT_EQ(i.arquivo(), QByteArray("127.0.0.1\r\n1\r\n"));
    EXPECT_TRUE(f.encerrarPrograma());
    EXPECT_TRUE(
        i.dialogos.contem(QStringLiteral("informacao"),
                          QStringLiteral("Configuração de rede salva com sucesso.\r\nO sistema "
                                         "será encerrado para aplicar a nova configuração.")));
}

TEST(SetupRede, TerminalValidaENormalizaOEndereco)
{
    const QString invalido =
        QStringLiteral("O endereço informado não é um IPv4 válido.\r\nUse quatro "
                       "números entre 0 e 255, por exemplo: 192.168.1.10.");
    const QString proprio =
        QStringLiteral("Esse endereço aponta para o próprio terminal.\r\nInforme o "
                       "IPv4 do computador servidor na rede local.");
    const struct
    {
        const char *digitado;
        QString aviso;
    } recusados[] = {
        {"", QStringLiteral("Informe o endereço IPv4 do computador servidor.")},
        {"192.168.1.300", invalido},
        {"192.168..1", invalido},
        {"127.0.0.1", proprio},
        {"255.255.255.255", proprio},
    };
    // Each case gets a fresh Instalacao, so no dialog or file is left over from the case before.
    for (const auto &c : recusados) {
        Instalacao i;
        app::TFormSetupRede f;
        f.definirModo(false);
        f.editEndereco()->setText(QString::fromLatin1(c.digitado));
        f.Salvar();
        // Each refusal shows exactly one warning, writes nothing and keeps the program running.
        ASSERT_EQ(i.dialogos.registros.size(), 1u) << c.digitado;
        EXPECT_EQ(i.dialogos.registros[0].tipo, QStringLiteral("aviso"));
        EXPECT_EQ(i.dialogos.registros[0].texto, c.aviso) << c.digitado;
        EXPECT_EQ(i.arquivo(), QByteArray("<ausente>"));
        EXPECT_FALSE(f.encerrarPrograma());
    }
    Instalacao i;
    app::TFormSetupRede f;
    f.definirModo(false);
    // The edit drops what is not a digit or a dot; blanks around come from a paste.
    f.editEndereco()->setText(QStringLiteral("010.001.002.003"));
    f.Salvar();
    EXPECT_EQ(f.editEndereco()->text(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(i.arquivo(), QByteArray("10.1.2.3\r\n0\r\n"));
}

TEST(SetupRede, TrocarDeModoGuardaOEnderecoDoTerminal)
{
    Instalacao i;
    i.escrever("10.0.0.2\r\n0\r\n");
    app::TFormSetupRede f;
    EXPECT_FALSE(f.modoServidor());
    EXPECT_EQ(f.editEndereco()->text(), QStringLiteral("10.0.0.2"));
    f.editEndereco()->setText(QStringLiteral("192.168.0.7"));
    f.definirModo(true);
    EXPECT_EQ(f.editEndereco()->text(), QStringLiteral("127.0.0.1"));
    f.definirModo(false);
    EXPECT_EQ(f.editEndereco()->text(), QStringLiteral("192.168.0.7"));
    EXPECT_EQ(f.rotuloInfoTitulo()->text(), QStringLiteral("Computador terminal"));
}
