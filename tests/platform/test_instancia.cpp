/*
 * Checks that only one InstanciaUnica at a time holds a given name. A second object with the same
 * name fails to acquire it while the first lives, and succeeds once the first is destroyed or its
 * process is killed. The second test forks a child that takes the lock, reports the result over a
 * pipe and waits to be killed.
 */
#include "platform/InstanciaUnica.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString nomeUnico()
{
    // A random suffix keeps each test's lock name apart from those of other tests and runs.
    return QStringLiteral("TesteInstancia-") + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

TEST(InstanciaUnica, SegundaCopiaERecusadaAteAPrimeiraTerminar)
{
    const QString nome = nomeUnico();
    {
        platform::InstanciaUnica primeira(nome);
        ASSERT_TRUE(primeira.adquirir());
        platform::InstanciaUnica segunda(nome);
        EXPECT_FALSE(segunda.adquirir());
    }
    platform::InstanciaUnica depois(nome);
    EXPECT_TRUE(depois.adquirir());
}

TEST(InstanciaUnica, CopiaQueMorreuNaoBloqueia)
{
    const QString nome = nomeUnico();
    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        platform::InstanciaUnica instancia(nome);
        const char r = instancia.adquirir() ? 'S' : 'N';
        (void)!write(canal[1], &r, 1);
        pause(); // holds the lock until killed
        _exit(0);
    }
    char r = 0;
    // The read blocks until the child has tried the lock, so the checks below run while the child
    // holds it.
    ASSERT_EQ(read(canal[0], &r, 1), 1);
    EXPECT_EQ(r, 'S');
    {
        platform::InstanciaUnica enquantoVive(nome);
        EXPECT_FALSE(enquantoVive.adquirir());
    }
    kill(filho, SIGKILL); // a crash: nothing is released by the program itself
    waitpid(filho, nullptr, 0);
    platform::InstanciaUnica novaCopia(nome);
    EXPECT_TRUE(novaCopia.adquirir());
    close(canal[0]);
    close(canal[1]);
}
