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

// The order's lines as ImportarPedido reads them, less what invoices already brought: an order
// received in part brings what is still to come (a product's receipts taken off its lines in
// order, lines that nothing is left of dropped). An order with nothing left to come, or
// nothing received yet, brings all its lines.
PedidoImportado ImportarFaltaDoPedido(data::TLogon &logon, int codigoPedido);

} // namespace estoque
