#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace data {
class TLogon;
}

namespace estoque {

// The opening balance of a product, as values.
struct EstoqueInicial
{
    QString Codigo;
    QDate Data;
    double Quantidade = 0;               // stored with three decimals
    std::optional<double> CustoUnitario; // four decimals; none: the product's registered cost
};

// One entry row with the history "Estoque Inicial", the quantity and the unit cost, and the
// product's average and last cost set from that cost (the average weighs it against whatever
// balance the product already has), so the first later entry averages from it. The product is
// locked first, as every stock operation does. Raises ErroDados when refused.
void InserirEstoqueInicial(data::TLogon &logon, const EstoqueInicial &estoque);

} // namespace estoque
