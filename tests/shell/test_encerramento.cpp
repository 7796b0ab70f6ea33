#include "data/Esquema.h"
#include "support/Esperar.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The screen the real program is left on when the request to end arrives.
struct CasoEncerramento
{
    const char *nome;
    int sinal;
    // Prepares the installation folder so that start-up stops on that screen.
    void (*preparar)(const QString &pasta);
};

void semBanco(const QString &) {} // first start: asks for the company and the master user

void comBanco(const QString &pasta) // login screen
{
    data::CriarBancoDados(pasta + QStringLiteral("/Estoque/ESTFBMIRT26.FDB"));
}

void servidorInacessivel(const QString &pasta) // connection problem: no server password here
{
    comBanco(pasta);
    QFile f(pasta + QStringLiteral("/Estoque/SetupRede.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("127.0.0.1\r\n0\r\n");
}

// True while another process holds the single-instance lock in `pasta`.
bool instanciaOcupada(const QString &pasta)
{
    const QDir d(pasta);
    for (const QString &nome : d.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
        const int fd = ::open(QFile::encodeName(d.filePath(nome)).constData(), O_RDWR);
        if (fd < 0)
            continue;
        const bool livre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        if (!livre)
            return true;
    }
    return false;
}

class Encerramento : public ::testing::TestWithParam<CasoEncerramento>
{
};

} // namespace

// A system shutdown or `kill` ends the program also while a start-up screen waits for the user.
TEST_P(Encerramento, PedidoDuranteTelaDeInicioEncerraOPrograma)
{
    QTemporaryDir instalacao;
    QTemporaryDir execucao; // private lock folder: a program the developer runs is not in the way
    ASSERT_TRUE(QDir().mkpath(instalacao.path() + QStringLiteral("/Estoque")));
    GetParam().preparar(instalacao.path());

    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("MIRTELO_DIR"), instalacao.path());
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao.path());
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(ambiente);
    programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programa.start(QStringLiteral(MIRTELO_PROGRAMA), {});
    ASSERT_TRUE(programa.waitForStarted());
    ESPERAR_QUE(instanciaOcupada(execucao.path()), 20000);
    // Time for the screen to come up; the request is honoured whenever it arrives.
    QTest::qWait(1500);
    ASSERT_EQ(programa.state(), QProcess::Running) << "the program ended on its own";

    ASSERT_EQ(::kill(static_cast<pid_t>(programa.processId()), GetParam().sinal), 0);
    const bool terminou = programa.waitForFinished(30000);
    if (!terminou) {
        programa.kill();
        programa.waitForFinished();
    }
    ASSERT_TRUE(terminou) << "still running after the request to end";
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    TelasDeInicio, Encerramento,
    ::testing::Values(CasoEncerramento{"PrimeiroInicio", SIGTERM, semBanco},
                      CasoEncerramento{"Login", SIGINT, comBanco},
                      CasoEncerramento{"ConexaoComServidor", SIGHUP, servidorInacessivel}),
    [](const ::testing::TestParamInfo<CasoEncerramento> &i) { return std::string(i.param.nome); });
