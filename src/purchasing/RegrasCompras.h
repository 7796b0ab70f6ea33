#pragma once

#include <QString>

#include <map>
#include <vector>

namespace compras {

// Where a purchase order stands, from what the incoming invoices linked to it brought.
enum class SituacaoPedido { Aberto, Parcial, Recebido };

// "aberto", "parcial", "recebido"
QString TextoSituacao(SituacaoPedido situacao);

// One product of an order: what was ordered (its lines summed) and what has arrived.
struct ItemRecebimento
{
    QString Codigo;
    QString Nome;
    double Pedida = 0;
    double Recebida = 0;
    double Custo = 0; // unit cost of the order, for the value still to come
    // What is still to come: never below zero (an invoice may bring more than was ordered).
    double falta() const;
};

// Nothing arrived yet (or the order has no items): aberto; every product arrived in full:
// recebido; anything between: parcial.
SituacaoPedido SituacaoDoPedido(const std::vector<ItemRecebimento> &itens);

// Value of what is still to come: falta x cost, summed, to the cent.
double ValorAReceber(const std::vector<ItemRecebimento> &itens);

struct PedidoEmAberto
{
    int Pedido = 0;
    std::vector<ItemRecebimento> Itens;
};

struct Atribuicao
{
    int Pedido = 0;
    QString Codigo;
    double Quantidade = 0;
};

// How an invoice's quantities (per product) are credited to the orders linked to it: the
// orders in the order given (oldest first), each product up to what it still lacks. What no
// order lacks is credited to none: an invoice may bring more than was ordered, or products no
// order named.
std::vector<Atribuicao> AtribuirRecebimento(const std::vector<PedidoEmAberto> &pedidos,
                                            const std::map<QString, double> &recebido);

// What the purchase suggestion weighs for one product.
struct BaseSugestao
{
    double Saidas = 0;    // exits over the last `Dias` days
    int Dias = 90;        // days of history (at least 1)
    int Prazo = 7;        // supplier's delivery time, days
    int Cobertura = 30;   // days the order should last once it arrives
    double Minimo = 0;    // the product's minimum stock
    double Saldo = 0;     // balance today
    double EmPedido = 0;  // still to come on open orders
    double Embalagem = 0; // units in the supplier's pack; 0 or 1: none known
};

// Average daily exits over the history.
double SaidaDiaria(const BaseSugestao &base);

// max(0, max(minimum, daily exits x (delivery time + cover)) - balance - on order), rounded up
// to a whole unit and then to a whole number of the supplier's packs.
double QuantidadeSugerida(const BaseSugestao &base);

} // namespace compras
