#pragma once

#include "data/Logon.h"

namespace data {

// Cost centres (GENERO), listed through the shared query Genero.

void AbrirGeneros(TLogon &ALogon, const QString &AFiltro);
void FecharGeneros(TLogon &ALogon);
int ProximoCodigoGenero(TLogon &ALogon);
bool CodigoGeneroExiste(TLogon &ALogon, int ACodigo, int AExcetoID);
bool GeneroEmUso(TLogon &ALogon, int ACodigo);
void ExcluirGenero(TLogon &ALogon, int AId);
// Inserts (AId <= 0) or updates a centre; a changed code moves its ledger rows along, in one
// transaction. Answers the row's ID.
int SalvarGenero(TLogon &ALogon, int AId, int ACodigo, const QString &ANome);

} // namespace data
