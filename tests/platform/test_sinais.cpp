#include "platform/Sinais.h"
#include "support/Esperar.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

// A request to end reaches the program's own handler in the event loop, not the default
// action (or a library's handler) that would end the process on the spot.
TEST(Sinais, PedidoDeEncerramentoChegaAoLacoDeEventos)
{
    platform::ReterPedidosDeEncerramento();
    int pedidos = 0;
    platform::AoPedidoDeEncerramento([&pedidos] { ++pedidos; });
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    ESPERAR_IGUAL(pedidos, 1, 5000);
    ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
    ESPERAR_IGUAL(pedidos, 2, 5000);
}

// Before the program sets its handler (start-up screens), a request leaves the running modal
// loop at once and stays known to start-up.
TEST(Sinais, SemTratadorPedidoEncerraOLacoModal)
{
    platform::ReterPedidosDeEncerramento();
    platform::AoPedidoDeEncerramento(nullptr);
    QDialog tela;
    QTimer::singleShot(0, [] { ::kill(::getpid(), SIGHUP); });
    tela.exec(); // returns only because of the request
    EXPECT_TRUE(platform::EncerramentoPedido());
}
