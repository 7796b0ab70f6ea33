#pragma once

#include "data/Consulta.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace data {

class TLogon;

// Purchasing operations of the data module. Orders and their items live in the shared queries
// COMPRAS and COMPPED; the other operations fill the caller's query or answer values.

// Header of an order as the order screen edits it.
struct CabecalhoCompra
{
    int Codigo = 0;
    int Fornecedor = 0;
    QDate Data;
    QDate Entrega;
    QString Prazo;
    QString Obs;
};

// Every order in number order on COMPRAS, each with its supplier's name as FORNENOME.
void AbrirCompras(TLogon &ALogon);
void FecharCompras(TLogon &ALogon);
// The items of one order in ID order on COMPPED, with the product's NOME and TOTAL =
// QUANT x CUSTO (0 when it cannot be computed).
void AbrirItensCompra(TLogon &ALogon, int ACodigoPedido);
// Sum of QUANT x CUSTO and of QUANT x CUSTO x IPI / 100 over the order's items.
void AtualizarTotaisCompra(TLogon &ALogon, int ACodigoPedido, double &ATotalPedido,
                           double &ATotalIPI);
// A new order with the next number of EMPRESA.SCL5; two workstations never get the same one.
int NovoPedidoCompra(TLogon &ALogon);
// The order and all its items, in one transaction.
void ExcluirPedidoCompra(TLogon &ALogon, int ACodigoPedido);
bool FornecedorCompraExiste(TLogon &ALogon, int ACodigo);
// Found: true with the product's name and cost; else false, empty name, cost 0.
bool ProdutoCompraExiste(TLogon &ALogon, const QString &ACodigo, QString &ANome, double &ACusto);
void AtualizarFornecedorCompra(TLogon &ALogon, int ACodigoPedido, int ACodigoFornecedor);
// Saves the edited header of the order ACabecalho.Codigo.
void SalvarCabecalhoCompra(TLogon &ALogon, const CabecalhoCompra &ACabecalho);
// Rates are whole percentages: a fraction is stored rounded, halves to the even neighbour.
void InserirItemCompra(TLogon &ALogon, int ACodigoPedido, const QString &ACodigoProduto,
                       double AQuantidade, double ACusto, double AICM, double AIPI);
// Rewrites the item whose ID is AIdItem.
void AtualizarItemCompra(TLogon &ALogon, int AIdItem, int ACodigoPedido,
                         const QString &ACodigoProduto, double AQuantidade, double ACusto,
                         double AICM, double AIPI);
void ExcluirItemCompra(TLogon &ALogon, int AIdItem);

// Every order, newest first, with its supplier's name (FORNENOME).
void AbrirPedidosCompraPendentes(TLogon &ALogon, Consulta *AQuery);
// Ledger entries of the period with product, supplier and group names.
void AbrirResumoCompras(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                        const QDateTime &ADataFinal);

} // namespace data
