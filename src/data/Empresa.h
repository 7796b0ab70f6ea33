#pragma once

#include "data/Sessao.h"

#include <QString>

#include <optional>

namespace data {

class TLogon;

// The company row (the first row of EMPRESA): the identity printed in report headers, the
// system switches and the theme colours, as stored.
struct TEmpresa
{
    TDadosEmpresa Dados;
    int Venda = 0; // copy cost to sale price when not 0
    int Scl1 = 0;  // 1: negative stock is blocked
    int Scl5 = 0;  // last purchase order number
    QString CorBorda;
    QString CorFundo;
    QString CorTitulo;
    QString CorMenu;
};

// Days ahead the alerts warn of an expiry date when the company row sets none, and the most
// the company screen accepts.
constexpr int DiasValidadePadrao = 30;
constexpr int DiasValidadeMaximo = 3650;

// The one reader of the company row; nullopt when the table has no row.
std::optional<TEmpresa> LerEmpresa(TLogon &logon);

// Company identity of the company row into the session (empty texts without a row).
void CarregarDadosEmpresa(TLogon &logon);

} // namespace data
