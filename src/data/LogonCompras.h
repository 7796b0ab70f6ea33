#pragma once

#include "data/Consulta.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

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
// An order item as the operations take it: values read once from what was typed.
struct ItemCompra
{
    QString CodigoProduto;
    double Quantidade = 0; // more than zero; three decimals are kept
    double Custo = 0;      // unit cost, more than zero; four decimals are kept
    double Icm = 0;        // rates in percent, stored whole: halves to the even neighbour
    double Ipi = 0;
};
// What is wrong with an item before it is written (quantity or cost of zero or less, a
// negative rate), naming the field and the value; empty when it may be written.
QString ProblemaItemCompra(const ItemCompra &AItem);
// Raise ErroDados with ProblemaItemCompra's text for an item that cannot be ordered.
void InserirItemCompra(TLogon &ALogon, int ACodigoPedido, const ItemCompra &AItem);
// Rewrites the item whose ID is AIdItem.
void AtualizarItemCompra(TLogon &ALogon, int AIdItem, int ACodigoPedido, const ItemCompra &AItem);
// The same with the values one by one.
void InserirItemCompra(TLogon &ALogon, int ACodigoPedido, const QString &ACodigoProduto,
                       double AQuantidade, double ACusto, double AICM, double AIPI);
void AtualizarItemCompra(TLogon &ALogon, int AIdItem, int ACodigoPedido,
                         const QString &ACodigoProduto, double AQuantidade, double ACusto,
                         double AICM, double AIPI);
void ExcluirItemCompra(TLogon &ALogon, int AIdItem);

// Every order, newest first, with its supplier's name (FORNENOME).
// The purchase orders an incoming invoice was filled from, written with the invoice, and the
// first invoice a given order went into (nullopt: none booked yet).
struct NotaDoPedido
{
    int NotaFiscal = 0;
    QDate Data;
};
void RegistrarPedidoNaNota(TLogon &ALogon, int APedido, int ANotaFiscal, int AFornecedor,
                           const QDate &AData);
std::optional<NotaDoPedido> NotaComPedido(TLogon &ALogon, int APedido);

void AbrirPedidosCompraPendentes(TLogon &ALogon, Consulta *AQuery);
// Ledger entries of the period with product, supplier and group names.
void AbrirResumoCompras(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                        const QDateTime &ADataFinal);

} // namespace data
