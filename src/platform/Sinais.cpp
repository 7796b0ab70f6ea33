#include "platform/Sinais.h"

#include <QCoreApplication>
#include <QMetaObject>

#ifndef Q_OS_WIN
#include <csignal>
#include <pthread.h>
#include <thread>
#endif

namespace platform {

#ifdef Q_OS_WIN

// Windows ends a windowed program through its windows' close messages.
void ReterPedidosDeEncerramento() {}
void AoPedidoDeEncerramento(std::function<void()>) {}

#else

static sigset_t sinaisDeEncerramento()
{
    sigset_t conjunto;
    sigemptyset(&conjunto);
    for (int sinal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&conjunto, sinal);
    return conjunto;
}

void ReterPedidosDeEncerramento()
{
    const sigset_t conjunto = sinaisDeEncerramento();
    pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
}

void AoPedidoDeEncerramento(std::function<void()> encerrar)
{
    // A thread of its own waits for the held-back signal and hands it to the event loop.
    std::thread([encerrar = std::move(encerrar)] {
        const sigset_t conjunto = sinaisDeEncerramento();
        int sinal = 0;
        while (sigwait(&conjunto, &sinal) == 0) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), encerrar, Qt::QueuedConnection);
        }
    }).detach();
}

#endif

} // namespace platform
