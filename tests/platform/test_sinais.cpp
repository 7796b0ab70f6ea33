#include "platform/Sinais.h"

#include <QTest>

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
    QTRY_COMPARE_WITH_TIMEOUT(pedidos, 1, 5000);
    ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
    QTRY_COMPARE_WITH_TIMEOUT(pedidos, 2, 5000);
}
