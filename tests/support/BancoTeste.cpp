/*
 * Gives each test its own database. A schema-only template is made once per process, or taken
 * ready from MIRTELO_MODELO_TESTE. Each BancoTeste copies that template into a fresh temporary
 * folder and points MIRTELO_DIR at it until the object is destroyed, when the earlier value comes
 * back. The object's connection inserts products, ledger rows and users, while contar counts
 * through a connection of its own. ServidorTeste reads the test server's settings from a file and
 * makes databases in folders that server can write to.
 */
#include "support/BancoTeste.h"

#include "data/Esquema.h"
#include "data/Senhas.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The build makes the template once (MIRTELO_MODELO_TESTE names it under ctest); a test binary
// run on its own makes one for itself.
static QString modelo()
{
    // Static, so the folder and the template inside it last until the process ends and every test
    // copies the same file; the lambda below runs only on the first call.
    static QTemporaryDir pasta;
    static const QString caminho = [] {
        const QString pronto = qEnvironmentVariable("MIRTELO_MODELO_TESTE");
        // A ready template is used only if the variable is set and its file exists; otherwise one
        // is created here.
        if (!pronto.isEmpty() && QFile::exists(pronto))
            return pronto;
        const QString c = pasta.path() + QStringLiteral("/modelo.fdb");
        data::CriarBancoDados(c, false); // throw-away copies: no forced writes
        return c;
    }();
    return caminho;
}

void BancoTeste::copiarModelo(const QString &destino)
{
    // QFile::copy refuses to overwrite an existing file, so any old copy is removed first.
    QFile::remove(destino);
    if (!QFile::copy(modelo(), destino))
        throw std::runtime_error("copia do banco modelo falhou");
}

// The earlier MIRTELO_DIR is read in the initializer, before the body replaces it.
BancoTeste::BancoTeste() : FDirAnterior(qgetenv("MIRTELO_DIR"))
{
    modelo();
    qputenv("MIRTELO_DIR", FPasta.path().toUtf8());
    // The database lives in the Estoque subfolder, which must exist before the copy into it can
    // succeed.
    QDir().mkpath(FPasta.path() + QStringLiteral("/Estoque"));
    copiarModelo(caminhoBanco());
    FLogon = std::make_unique<data::TLogon>();
    // A failed connection throws with the connection's own error text.
    if (!FLogon->ConectarEm(caminhoBanco()))
        throw std::runtime_error(FLogon->ErroConexao().toStdString());
}

BancoTeste::~BancoTeste()
{
    // The connection is closed before the variable is restored and before the folder is removed
    // with FPasta.
    FLogon.reset();
    // If there was no earlier value, the variable is unset again; qgetenv gives an empty array for
    // an unset variable, so an earlier empty value is also unset.
    if (FDirAnterior.isEmpty())
        qunsetenv("MIRTELO_DIR");
    else
        qputenv("MIRTELO_DIR", FDirAnterior);
}

QString BancoTeste::caminhoBanco() const
{
    return FPasta.path() + QStringLiteral("/Estoque/ESTFBMIRT26.FDB");
}

void BancoTeste::produto(const char *codigo, const char *nome, double medio, double custo,
                         double valor)
{
    logon().Executar(QStringLiteral("insert into produtos (id, codigo, nome, medio, custo, valor) "
                                    "values (gen_id(produto,1), :C, :N, :M, :CU, :V)"),
                     {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                      {QStringLiteral("N"), QString::fromLatin1(nome)},
                      {QStringLiteral("M"), medio},
                      {QStringLiteral("CU"), custo},
                      {QStringLiteral("V"), valor}});
}

// The sign chooses the column: 10 writes entrada 10 and saida 0, -3 writes entrada 0 and saida 3,
// and zero writes a row with both 0.
void BancoTeste::saldo(const char *codigo, double quantidade, const QString &historico)
{
    logon().Executar(QStringLiteral("insert into estfic (id, codigo, data, historico, entrada, "
                                    "saida) values (gen_id(estfic,1), :C, '2025-01-01', :H, :E, "
                                    ":S)"),
                     {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                      {QStringLiteral("H"), historico},
                      {QStringLiteral("E"), quantidade > 0 ? quantidade : 0.0},
                      {QStringLiteral("S"), quantidade < 0 ? -quantidade : 0.0}});
}

// Opens a connection for this call only and returns the first column of the first row as an int,
// as for a select count(*).
int BancoTeste::contar(const QString &caminhoBanco, const QString &sql)
{
    data::TLogon outro;
    if (!outro.ConectarEm(caminhoBanco))
        throw std::runtime_error(outro.ErroConexao().toStdString());
    const data::Consulta &c =
        outro.ExecutarSQL(QStringLiteral("pesquisa"), sql, QStringLiteral("open"));
    return c.campo(c.linhas().front().fieldName(0)).toInt();
}

std::optional<ServidorTeste> ServidorTeste::ler()
{
    const QString arquivo = qEnvironmentVariable("MIRTELO_FB_SERVER_CONFIG");
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    ServidorTeste s;
    // Each line is KEY=value; the prefix lengths 20 and 15 cut off the key with its equals sign, a
    // key given twice keeps its last value, and a missing key leaves its field empty.
    for (const QByteArray &linha : f.readAll().split('\n')) {
        if (linha.startsWith("MIRTELO_FB_PASSWORD="))
            s.senha = QString::fromUtf8(linha.mid(20));
        else if (linha.startsWith("MIRTELO_FB_DIR="))
            s.pasta = QString::fromUtf8(linha.mid(15));
    }
    return s;
}

BancoNoServidor ServidorTeste::criarBanco(const QString &prefixo, bool gravacaoSincrona) const
{
    BancoNoServidor b;
    // QTemporaryDir replaces XXXXXX with a unique suffix, so databases made with the same prefix
    // still get folders of their own.
    b.pasta = std::make_unique<QTemporaryDir>(pasta + QLatin1Char('/') + prefixo +
                                              QStringLiteral("-XXXXXX"));
    EXPECT_TRUE(b.pasta->isValid());
    // Read, write and search for others as well as the owner, so the server running as another
    // user can create the database file here.
    QFile::setPermissions(b.pasta->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther);
    const QString arquivo = b.pasta->path() + QStringLiteral("/ESTFBMIRT26.FDB");
    data::CriarBancoDados(arquivo, gravacaoSincrona);
    // The server address before the colon and the file path after it.
    b.stringBanco = QStringLiteral("127.0.0.1:") + arquivo;
    return b;
}

void BancoTeste::criarUsuario(const QString &nome, const QString &senha, const QString &master,
                              int codvend)
{
    // The password is normalized before it is hashed, and the id comes from the senha generator.
    FLogon->ExecutarSQL(
        QStringLiteral("atualiza"),
        QStringLiteral("insert into mirtelo (id, nome, master, codvend, senhahash) "
                       "values (gen_id(senha, 1), :NOME, :MASTER, :CODVEND, :HASH)"),
        QStringLiteral("exec"),
        {{QStringLiteral("NOME"), nome},
         {QStringLiteral("MASTER"), master},
         {QStringLiteral("CODVEND"), codvend},
         {QStringLiteral("HASH"), data::GerarHashSenha(data::NormalizarSenhaGravada(senha))}});
}
