#pragma once

#include "reports/LinhaComando.h"

#include <vector>

namespace relatorios::cli {

// Label sheets (to PDF and the other layouts) and the export lists (to CSV).
std::vector<Relatorio> RelatoriosEtiquetasExportacao();

} // namespace relatorios::cli
