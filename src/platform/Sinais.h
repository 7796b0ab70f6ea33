#pragma once

#include <functional>

namespace platform {

// Holds back the signals that ask the program to end (SIGTERM, SIGINT, SIGHUP) in every thread
// started from now on. Called first thing: the embedded database engine would otherwise take
// them for itself, close the connection and leave the program running without it.
void ReterPedidosDeEncerramento();

// From then on such a signal runs `encerrar` in the user-interface thread.
void AoPedidoDeEncerramento(std::function<void()> encerrar);

} // namespace platform
