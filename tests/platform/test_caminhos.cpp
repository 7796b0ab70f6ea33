/*
 * Checks how the program places its files under one root folder. The root is ~/Mirtelo unless
 * MIRTELO_DIR names another folder; RaizTemporaria sets that variable to a temporary folder for
 * the life of each test. platform::caminho builds each known file's path from the root, and
 * resolverCaminhoWindows maps Windows-style names onto those same paths. Localizador::pln answers
 * from the SetupRede file or from a function injected in its place, and Relogio can be pinned to a
 * fixed moment and released.
 */
#include "platform/Caminhos.h"
#include "platform/Localizador.h"
#include "platform/Relogio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct RaizTemporaria
{
    QTemporaryDir pasta;
    // The variable is set in the constructor and removed in the destructor, so a later test
    // reading the default root is not sent to a deleted folder.
    RaizTemporaria() { qputenv("MIRTELO_DIR", pasta.path().toUtf8()); }
    ~RaizTemporaria() { qunsetenv("MIRTELO_DIR"); }
};

} // namespace

TEST(Caminhos, RaizPadraoEVariavelDeAmbiente)
{
    // Cleared first, so a value left in the environment cannot change the default being checked.
    qunsetenv("MIRTELO_DIR");
    EXPECT_EQ(platform::raiz(), QDir::homePath() + QStringLiteral("/Mirtelo"));
    RaizTemporaria r;
    EXPECT_EQ(platform::caminho(platform::Arquivo::BancoDados),
              r.pasta.path() + QStringLiteral("/Estoque/ESTFBMIRT26.FDB"));
    EXPECT_EQ(platform::caminho(platform::Arquivo::ListaProdutos),
              r.pasta.path() + QStringLiteral("/listProduto.csv"));
}

TEST(Caminhos, CaminhoWindowsTemUmaGrafiaPorNome)
{
    RaizTemporaria r;
    const QString raiz = r.pasta.path();
    // The drive and the mirtelo folder are matched in any letter case. Each folder and file then
    // takes one fixed spelling: Estoque capitalised, fqiro lower case, and the .INI extension
    // lowered. A path that is not Windows-style comes back unchanged.
    const struct
    {
        const char *windows;
        QString esperado;
    } casos[] = {
        {"c:\\mirtelo\\Estoque\\templogo.ini", raiz + QStringLiteral("/Estoque/templogo.ini")},
        {"C:\\Mirtelo\\estoque\\SetupRede.ini", raiz + QStringLiteral("/Estoque/SetupRede.ini")},
        {"c:\\mirtelo\\fqiro\\etiqueta1.INI", raiz + QStringLiteral("/fqiro/etiqueta1.ini")},
        {"c:\\mirtelo\\Estoque\\imagens\\000012.jpg",
         raiz + QStringLiteral("/Estoque/imagens/000012.jpg")},
        {"C:\\mirtelo\\listProduto.csv", raiz + QStringLiteral("/listProduto.csv")},
        {"/home/ana/logo.png", QStringLiteral("/home/ana/logo.png")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(platform::resolverCaminhoWindows(QString::fromLatin1(c.windows)), c.esperado)
            << c.windows;
    // Each resolved name is the one the enumeration uses.
    EXPECT_EQ(
        platform::resolverCaminhoWindows(QStringLiteral("C:\\Mirtelo\\Estoque\\ESTFBMIRT26.FDB")),
        platform::caminho(platform::Arquivo::BancoDados));
}

TEST(Localizador, RespondeOEnderecoDoArquivoOuNil)
{
    RaizTemporaria r;
    // With no SetupRede file the answer is the text "nil", not an empty string.
    EXPECT_EQ(platform::Localizador::pln(6), QStringLiteral("nil"));
    QDir().mkpath(r.pasta.path() + QStringLiteral("/Estoque"));
    QFile f(platform::caminho(platform::Arquivo::SetupRede));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only the first line comes back, without its CRLF.
    f.write("192.168.0.5\r\n0\r\n");
    f.close();
    EXPECT_EQ(platform::Localizador::pln(6), QStringLiteral("192.168.0.5"));
    // The injected function replaces the file lookup until restaurar is called.
    platform::Localizador::injetar([](int) { return QStringLiteral("10.0.0.9"); });
    EXPECT_EQ(platform::Localizador::pln(6), QStringLiteral("10.0.0.9"));
    platform::Localizador::restaurar();
    EXPECT_EQ(platform::Localizador::pln(6), QStringLiteral("192.168.0.5"));
}

TEST(Relogio, FixadoPelosTestes)
{
    platform::Relogio::fixar(QDateTime(QDate(2025, 2, 28), QTime(23, 59, 59)));
    // hoje returns the pinned day, even at the last second before midnight.
    EXPECT_EQ(platform::Relogio::hoje(), QDate(2025, 2, 28));
    platform::Relogio::restaurar();
    EXPECT_EQ(platform::Relogio::hoje(), QDate::currentDate());
}
