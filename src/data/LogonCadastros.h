#pragma once

#include "data/Logon.h"

namespace data {

// Registries: the sales price table.

void AbrirProdutosTabelaVenda(TLogon &ALogon, Consulta *AQuery, int ACodigoGrupo);

} // namespace data
