#pragma once

#include <functional>

namespace platform {

// Holds back the signals that ask the program to end (SIGTERM, SIGINT, SIGHUP) in every thread
// started from now on, and starts the one thread that waits for them. Called first thing: the
// embedded database engine would otherwise take them for itself, close the connection and
// leave the program running without it. From then on a request is never lost: until a handler
// is set it leaves every running event loop, so an open start-up screen returns at once.
void ReterPedidosDeEncerramento();

// What a request does from now on, run in the user-interface thread; replaces the previous
// handler (an empty one goes back to leaving every event loop).
void AoPedidoDeEncerramento(std::function<void()> encerrar);

// True once a request has arrived.
bool EncerramentoPedido();

} // namespace platform
