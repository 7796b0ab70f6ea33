#pragma once

#include "stock/NotaFiscal.h"

#include <map>

namespace estoque {

// What an invoice brings of each product: its lines' quantities summed per code.
std::map<QString, double> QuantidadesPorProduto(const std::vector<LinhaNota> &linhas);

// Books an incoming invoice (ConfirmarNFEntrada) and, in the same transaction, credits what
// it brought to the purchase orders imported into it or linked to it (cabecalho.Pedidos), so
// each order knows what is still to come. Either all of it is written or nothing.
void LancarNFEntrada(data::TLogon &logon, const CabecalhoNFEntrada &cabecalho,
                     const std::vector<LinhaNota> &linhas);

} // namespace estoque
