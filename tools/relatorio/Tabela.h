#pragma once

#include "reports/LinhaComando.h"

#include <vector>

namespace relatorios::cli {

// Every report the command-line program knows, in the order --help lists them.
const std::vector<Relatorio> &TabelaRelatorios();

} // namespace relatorios::cli
