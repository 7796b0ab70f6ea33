#pragma once

namespace shell {

// Process start: single-instance guard, application title, main window, message loop.
int ExecutarPrograma(int argc, char **argv);

} // namespace shell
