#pragma once

#include "GeradorDados.h"

#include <functional>

namespace bench {

// The main of a Google Benchmark program on a generated database: an offscreen Qt application,
// the benchmark flags, the database of `volume` in `base` while the benchmarks run, and
// `pronta` (when given) once it exists. Answers the program's exit code.
int RodarComBaseGerada(int argc, char **argv, const Volume &volume, BaseGerada *&base,
                       const std::function<void(BaseGerada &)> &pronta = {});

} // namespace bench
