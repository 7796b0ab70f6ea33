#include "data/BancoDanificado.h"
#include "data/Logon.h"
#include "support/BancoTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ibase.h>

#include <functional>

namespace {

// Writes `tamanho` bytes of a fixed pattern over `caminho` from `inicio` on.
void sobrescrever(const QString &caminho, qint64 inicio, qint64 tamanho)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes(tamanho, Qt::Uninitialized);
    for (qint64 i = 0; i < tamanho; ++i)
        bytes[i] = char((i * 7919 + 13) % 251);
    ASSERT_TRUE(f.seek(inicio));
    ASSERT_EQ(f.write(bytes), tamanho);
}

// Where the page the engine reads first after the header starts: the header names it beside
// the page size (hdr_PAGES at byte 20, the pointer page of the table of pages; bytes 28-31
// hold a transaction number, which only looked like a page while the schema was smaller).
qint64 primeiraPaginaLida(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray h = f.read(32);
    const auto byte = [&h](int i) { return qint64(static_cast<unsigned char>(h.at(i))); };
    const qint64 tamanhoPagina = byte(16) | byte(17) << 8;
    const qint64 pagina = byte(20) | byte(21) << 8 | byte(22) << 16 | byte(23) << 24;
    return pagina * tamanhoPagina;
}

void zerar(const QString &caminho, qint64 inicio, qint64 tamanho)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(inicio));
    ASSERT_EQ(f.write(QByteArray(tamanho, '\0')), tamanho);
}

void escreverTexto(const QString &caminho)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Lista de compras: arroz, feijão, café.\n");
}

struct Estrago
{
    const char *nome;
    std::function<void(const QString &)> estragar; // on a copy of a good database
    bool danificado;
};

const Estrago Estragos[] = {
    {"intacto", [](const QString &) {}, false},
    {"vazio", [](const QString &c) { ASSERT_TRUE(QFile::resize(c, 0)); }, true},
    {"cortado", [](const QString &c) { ASSERT_TRUE(QFile::resize(c, 65536)); }, true},
    {"texto", escreverTexto, true},
    {"cabecalho", [](const QString &c) { sobrescrever(c, 0, 1024); }, true},
    // The on-disk structure version in the header page.
    {"versao", [](const QString &c) { sobrescrever(c, 18, 2); }, true},
    // A page read on every open, overwritten or cleared.
    {"pagina", [](const QString &c) { sobrescrever(c, primeiraPaginaLida(c), 8192); }, true},
    {"pagina zerada", [](const QString &c) { zerar(c, primeiraPaginaLida(c), 64); }, true},
    {"inexistente", [](const QString &c) { ASSERT_TRUE(QFile::remove(c)); }, false},
};

} // namespace

// A damaged file is told by the engine's codes, whatever words come with them: a cut or
// overwritten copy of a real database and a file that never was one; a missing file is not.
TEST(BancoDanificado, ArquivoEstragadoReconhecidoPelosCodigos)
{
    QTemporaryDir pasta;
    for (const Estrago &e : Estragos) {
        const QString caminho = pasta.filePath(QString::fromLatin1(e.nome) + ".fdb");
        BancoTeste::copiarModelo(caminho);
        e.estragar(caminho);
        data::TLogon l;
        const bool abriu = l.ConectarEm(caminho);
        EXPECT_EQ(abriu, !e.danificado && QFile::exists(caminho)) << e.nome;
        EXPECT_EQ(l.BancoDanificado(), e.danificado)
            << e.nome << ": " << l.ErroConexao().toStdString();
    }
}

// The same file through the server on 127.0.0.1: the codes travel in the status vector.
TEST(BancoDanificado, PeloServidorOsMesmosCodigos)
{
    const auto servidor = ServidorTeste::ler();
    if (!servidor)
        GTEST_SKIP() << "no test server (MIRTELO_FB_SERVER_CONFIG)";
    const BancoNoServidor b = servidor->criarBanco(QStringLiteral("danificado"));
    const QString arquivo = b.stringBanco.mid(b.stringBanco.indexOf(QLatin1Char(':')) + 1);
    sobrescrever(arquivo, 0, 1024);
    data::TLogon l;
    EXPECT_FALSE(l.ConectarEm(b.stringBanco, servidor->senha));
    EXPECT_TRUE(l.BancoDanificado()) << l.ErroConexao().toStdString();
    // A file the server cannot find is not damaged.
    EXPECT_FALSE(l.ConectarEm(b.stringBanco + QStringLiteral(".nao"), servidor->senha));
    EXPECT_FALSE(l.BancoDanificado()) << l.ErroConexao().toStdString();
}

// Which I/O errors count: reading an opened file failed (or it ended early), not opening it.
TEST(BancoDanificado, ErroDeLeituraSimErroDeAberturaNao)
{
    const struct
    {
        std::vector<long> codigos;
        bool danificado;
    } casos[] = {
        {{isc_io_error, isc_random}, true},
        {{isc_io_error, isc_io_read_err}, true},
        {{isc_io_error, isc_io_open_err}, false},
        {{isc_io_error, isc_io_access_err}, false},
        {{isc_io_error, isc_io_write_err}, false},
        {{isc_no_priv}, false},
        {{isc_network_error, isc_net_read_err}, false},
        {{isc_login}, false},
        {{isc_db_corrupt, isc_random}, true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(data::CodigosDeArquivoDanificado(c.codigos), c.danificado)
            << ::testing::PrintToString(c.codigos);
}
