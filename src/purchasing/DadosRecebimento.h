#pragma once

#include "purchasing/RegrasCompras.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace data {
class TLogon;
}

namespace compras {

// A purchase order with where it stands: its header, each product ordered with what arrived,
// its state and the value still to come.
struct PedidoComSituacao
{
    int Codigo = 0;
    int Fornecedor = 0;
    QString NomeFornecedor;
    QDate Data;
    QString Prazo;
    QString Obs;
    std::vector<ItemRecebimento> Itens; // in product code order
    SituacaoPedido Situacao = SituacaoPedido::Aberto;
    double AReceber = 0;
    // "000012 PARAFUSO: 4 de 10; ..." - the products still to come, with what was ordered.
    QString textoFalta() const;
};

// Every order, newest first; with `fornecedor` > 0 only that supplier's.
std::vector<PedidoComSituacao> LerPedidosComSituacao(data::TLogon &logon, int fornecedor = 0);
std::optional<PedidoComSituacao> LerPedidoComSituacao(data::TLogon &logon, int pedido);

// The supplier's orders still waiting for goods (aberto or parcial), oldest first.
std::vector<PedidoComSituacao> PedidosEmAbertoDoFornecedor(data::TLogon &logon, int fornecedor);

// Credits an invoice's quantities (per product code) to the orders linked to it, as
// AtribuirRecebimento divides them, inside the caller's transaction. The orders are locked in
// ascending number before what they lack is read, after the invoice locked its products.
void RegistrarRecebimentoNota(data::TLogon &logon, const std::vector<int> &pedidos,
                              const std::map<QString, double> &recebido, int notaFiscal,
                              int fornecedor, const QDate &data);

} // namespace compras
