/*
 * Tests how TLogon connects over a network. With a test Firebird server available, two logons on
 * one database see each other's writes and never share generated ids. Conectar reads the network
 * setup file and the server reported by Localizador. When that server is unreachable, it asks a
 * callback and falls back to the local database file, or throws EncerrarProcesso if the callback
 * declines. When Localizador answers "nil", it connects to the local file without asking.
 */
#include "data/ErroDados.h"
#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "platform/Caminhos.h"
#include "platform/Localizador.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace data;

namespace {

// Replaces any previous content. Because ASSERT_TRUE returns only from this void helper, a failed
// open ends the helper, not the test.
void escrever(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// Replaces Localizador's answer, for any int argument, with a fixed string, and restores the real
// lookup on destruction so later tests are not affected.
struct LocalizadorInjetado
{
    explicit LocalizadorInjetado(const QString &resposta)
    {
        platform::Localizador::injetar([resposta](int) { return resposta; });
    }
    ~LocalizadorInjetado() { platform::Localizador::restaurar(); }
};

} // namespace

// The server `make test` starts on 127.0.0.1: two workstations on one database.
TEST(Rede, DuasConexoesAoServidorCompartilhamDados)
{
    const auto servidor = ServidorTeste::ler();
    // ServidorTeste::ler yields nothing when no test server is configured, and the test is skipped
    // instead of failing.
    if (!servidor)
        GTEST_SKIP() << "sem servidor Firebird de teste (rode com make test)";
    const BancoNoServidor banco = servidor->criarBanco(QStringLiteral("rede"));
    const QString stringBanco = banco.stringBanco;
    TLogon a;
    TLogon b;
    ASSERT_TRUE(a.ConectarEm(stringBanco, servidor->senha)) << a.ErroConexao().toStdString();
    ASSERT_TRUE(b.ConectarEm(stringBanco, servidor->senha)) << b.ErroConexao().toStdString();

    a.ExecutarSQL(QStringLiteral("atualiza"),
                  QStringLiteral("insert into tipos (id, codigo, nome) values (:ID, 1, 'BEBIDAS')"),
                  QStringLiteral("exec"), {{QStringLiteral("ID"), a.NovoId(Gerador::Tipos)}});
    const Consulta &visto = b.ExecutarSQL(QStringLiteral("pesquisa"),
                                          QStringLiteral("select nome from tipos where codigo = 1"),
                                          QStringLiteral("open"));
    ASSERT_EQ(visto.totalRegistros(), 1);
    EXPECT_EQ(visto.texto(QStringLiteral("NOME")), QStringLiteral("BEBIDAS"));

    // Ids drawn alternately by a and b all differ, so the generator state is shared through the
    // server rather than kept per connection.
    const int ida = a.NovoId(Gerador::Clientes);
    const int idb = b.NovoId(Gerador::Clientes);
    const int ida2 = a.NovoId(Gerador::Clientes);
    EXPECT_NE(ida, idb);
    EXPECT_NE(ida2, idb);
    EXPECT_NE(ida, ida2);
}

// A server that cannot be reached asks the user, then the local file is used.
TEST(Rede, ServidorInacessivelOfereceOArquivoLocal)
{
    BancoTeste banco; // MIRTELO_DIR now holds a local database file
    banco.logon().Desconectar();
    // Nothing listens on this loopback port.
    escrever(platform::caminho(platform::Arquivo::SetupRede), "127.0.0.1/3059\r\n0\r\n");
    LocalizadorInjetado pln(QStringLiteral("127.0.0.1/3059"));

    QStringList perguntas;
    TLogon l;
    // The callback receives the unreachable server string and returns whether to go on with the
    // local file.
    l.Conectar([&](const QString &servidor) {
        perguntas << servidor;
        return true; // "Conectar"
    });
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("127.0.0.1/3059")});
    // ServidorBanco keeps the server address even though the connection went to the local database
    // file.
    EXPECT_EQ(Sessao().ServidorBanco, QStringLiteral("127.0.0.1/3059"));
    ASSERT_TRUE(l.Conectado());
    EXPECT_EQ(l.StringBanco(), platform::caminho(platform::Arquivo::BancoDados));

    TLogon abortado;
    // Declining in the callback raises EncerrarProcesso and leaves the logon disconnected.
    // ServidorBanco is shared state and is cleared afterwards.
    EXPECT_THROW(abortado.Conectar([](const QString &) { return false; }), EncerrarProcesso);
    EXPECT_FALSE(abortado.Conectado());
    Sessao().ServidorBanco.clear();
}

TEST(Rede, SemServidorUsaOArquivoEmbutido)
{
    BancoTeste banco;
    banco.logon().Desconectar();
    escrever(platform::caminho(platform::Arquivo::SetupRede), "10.0.0.2\r\n0\r\n");
    // The "nil" answer wins over the address in the setup file: the callback is never called and
    // ServidorBanco stays empty.
    LocalizadorInjetado pln(QStringLiteral("nil"));
    TLogon l;
    bool perguntou = false;
    l.Conectar([&](const QString &) { return perguntou = true; });
    EXPECT_FALSE(perguntou);
    EXPECT_TRUE(l.Conectado());
    EXPECT_TRUE(Sessao().ServidorBanco.isEmpty());
}
