#include "platform/Sinais.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <mutex>

#ifndef Q_OS_WIN
#include <csignal>
#include <pthread.h>
#include <thread>
#endif

namespace platform {

namespace {

std::atomic<bool> pedido{false};
std::mutex trava;
std::function<void()> tratador;

// Runs in the user-interface thread.
void tratarPedido()
{
    std::function<void()> atual;
    {
        std::lock_guard<std::mutex> guarda(trava);
        atual = tratador;
    }
    if (atual)
        atual();
    else
        QCoreApplication::exit(0);
}

} // namespace

void AoPedidoDeEncerramento(std::function<void()> encerrar)
{
    std::lock_guard<std::mutex> guarda(trava);
    tratador = std::move(encerrar);
}

bool EncerramentoPedido()
{
    return pedido.load();
}

#ifdef Q_OS_WIN

// Windows ends a windowed program through its windows' close messages.
void ReterPedidosDeEncerramento() {}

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
    static std::once_flag uma;
    std::call_once(uma, [] {
        const sigset_t conjunto = sinaisDeEncerramento();
        pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
        // Started with the signals already held back, so it inherits the mask it waits with.
        std::thread([] {
            const sigset_t esperados = sinaisDeEncerramento();
            int sinal = 0;
            while (sigwait(&esperados, &sinal) == 0) {
                pedido = true;
                // Before the application object exists the flag alone tells start-up.
                if (QCoreApplication *app = QCoreApplication::instance())
                    QMetaObject::invokeMethod(app, &tratarPedido, Qt::QueuedConnection);
            }
        }).detach();
    });
}

#endif

} // namespace platform
