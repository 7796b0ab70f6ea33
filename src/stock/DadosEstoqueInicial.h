#pragma once

#include <QDate>
#include <QString>

namespace data {
class TLogon;
}

namespace estoque {

// The opening balance of a product: one entry row with the history "Estoque Inicial", the
// quantity kept to three decimals, every other column NULL. Raises ErroDados when refused.
void InserirEstoqueInicial(data::TLogon &logon, const QString &codigo, const QDate &data,
                           double quantidade);

} // namespace estoque
