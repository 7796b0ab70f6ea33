#pragma once

#include "data/Consulta.h"

namespace data {

class TLogon;

// What the incoming invoice reads of a purchase order it imports (read-only queries).
void AbrirCompraNFEntrada(TLogon &ALogon, Consulta *AQuery, int ACodigo);
// The order's items in product code order, with the product's NOME.
void AbrirItensCompraNFEntrada(TLogon &ALogon, Consulta *AQuery, int ACodigoPedido);

} // namespace data
