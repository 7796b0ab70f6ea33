#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace data {
class TLogon;
}

namespace compras {

// What the purchase suggestion is asked for: the days of history, the days an order should
// last once it arrives, one supplier (0: all) and the day it is computed on.
struct OpcoesSugestao
{
    int Dias = 90;
    int Cobertura = 30;
    int Fornecedor = 0;
    QDate Hoje;
};

// A supplier's delivery time when none was set.
constexpr int PrazoPadraoFornecedor = 7;

// One product worth buying, with what its suggestion weighed.
struct LinhaSugestao
{
    int Fornecedor = 0; // the product's supplier; 0: none
    QString NomeFornecedor;
    int Prazo = PrazoPadraoFornecedor;
    QString Codigo;
    QString Nome;
    QString Unidade;
    double Saldo = 0;
    double SaidaDiaria = 0;
    double Minimo = 0;
    double EmPedido = 0;
    double Embalagem = 0; // 0: no pack known
    double Custo = 0;
    double Sugerida = 0;
};

// The products whose suggested quantity is above zero, by supplier (name, then code) and
// product code. Exits are the ledger's over the `Dias` days up to `Hoje`; the balance is the
// ledger's up to `Hoje`; on order is what open orders still wait for; the pack is the largest
// unit factor remembered for the product with its supplier's NF-e.
std::vector<LinhaSugestao> LerSugestaoCompra(data::TLogon &logon, const OpcoesSugestao &opcoes);

// The delivery time remembered for a supplier (PrazoPadraoFornecedor when none).
int PrazoFornecedor(data::TLogon &logon, int fornecedor);
void GravarPrazoFornecedor(data::TLogon &logon, int fornecedor, int dias);

struct ItemSugerido
{
    int Fornecedor = 0;
    QString Codigo;
    double Quantidade = 0;
    double Custo = 0;
};

// One purchase order per supplier with its items (quantities above zero), dated `hoje`, all in
// one transaction; answers the new order numbers. Raises data::ErroDados, writing nothing, for
// an item without a supplier or without a cost, naming the product.
std::vector<int> GerarPedidosSugeridos(data::TLogon &logon, const std::vector<ItemSugerido> &itens,
                                       const QDate &hoje);

} // namespace compras
