#pragma once

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

// Waits in the event loop for something a screen does later (a timer, a queued call, another
// process). QtTest's QTRY_ macros only return from the test function on timeout, which
// GoogleTest does not see as a failure; these fail the test and say what was seen.
namespace teste {

// Runs the event loop until pronto() holds or `ms` milliseconds pass; returns pronto().
template <typename Condicao> bool processarEventosAte(Condicao pronto, int ms)
{
    if (pronto())
        return true;
    QEventLoop laco;
    QTimer sonda;
    sonda.setInterval(5);
    QObject::connect(&sonda, &QTimer::timeout, &laco, [&] {
        if (pronto())
            laco.quit();
    });
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(&prazo, &QTimer::timeout, &laco, &QEventLoop::quit);
    sonda.start();
    prazo.start(ms);
    laco.exec();
    return pronto();
}

template <typename Condicao>
::testing::AssertionResult esperarQue(Condicao pronto, int ms, const char *texto)
{
    if (processarEventosAte(pronto, ms))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << texto << " still false after " << ms << " ms";
}

template <typename Leitura, typename Valor>
::testing::AssertionResult esperarIgual(Leitura atual, const Valor &esperado, int ms,
                                        const char *texto)
{
    if (processarEventosAte([&] { return atual() == esperado; }, ms))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << texto << " is " << ::testing::PrintToString(atual()) << ", expected "
           << ::testing::PrintToString(esperado) << ", after " << ms << " ms";
}

} // namespace teste

// The test stops here when `condicao` does not hold within `ms` milliseconds.
#define ESPERAR_QUE(condicao, ms)                                                                  \
    ASSERT_TRUE(::teste::esperarQue([&] { return bool(condicao); }, (ms), #condicao))

// The test stops here when `atual` does not equal `esperado` within `ms` milliseconds, naming
// both values.
#define ESPERAR_IGUAL(atual, esperado, ms)                                                         \
    ASSERT_TRUE(::teste::esperarIgual([&] { return (atual); }, (esperado), (ms), #atual))
