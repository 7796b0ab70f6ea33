#pragma once

#include "data/Logon.h"

namespace data {

// Stock reports (inventory and count sheet), same contract as the report operations.

// Every product of the group with its ledger balance up to and including the day.
void AbrirInventarioEstoque(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataReferencia,
                            int ACodigoGrupo);
// Products of the group for counting; ESTOQUE is the ledger balance as of today, and
// ASomenteComSaldo keeps the products whose balance is not 0.
void AbrirProdutosContagemEstoque(TLogon &ALogon, Consulta *AQuery, int ACodigoGrupo,
                                  bool ASomenteComSaldo, bool AOrdenarPorCodigo);

} // namespace data
