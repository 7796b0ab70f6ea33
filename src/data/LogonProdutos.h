#pragma once

#include "data/Logon.h"

namespace data {

// Product search.

// Products whose name (or code) contains the filter, at most ALimite (25 when <= 0) rows.
void PesquisarProdutosLocalizacao(TLogon &ALogon, Consulta *AQuery, const QString &AFiltro,
                                  bool APesquisarPorCodigo, int ALimite);

} // namespace data
