/*
 * Declares the openers for labels and export lists, which fill the caller's query.
 */
#pragma once

#include "data/Logon.h"

namespace data {

// Labels and export lists.

void AbrirProdutosEtiqueta(TLogon &ALogon, Consulta *AQuery, const QString &ACodigoInicial,
                           const QString &ACodigoFinal);
void AbrirProdutosExportacao(TLogon &ALogon, Consulta *AQuery);
void AbrirFornecedoresExportacao(TLogon &ALogon, Consulta *AQuery);

} // namespace data
