#pragma once

#include "data/Empresa.h"

#include <QDate>
#include <QString>

#include <vector>

namespace data {
class TLogon;
}

namespace estoque {

// A product the shop must look at: stock past or near its expiry date, or below its minimum.
struct AlertaProduto
{
    enum class Tipo { Vencido, Vencendo, AbaixoDoMinimo };
    Tipo Qual = Tipo::Vencido;
    QString Codigo;
    QString Nome;
    QDate Validade;
    double Saldo = 0;
    double Minimo = 0;
};

// The company's setting (EMPRESA.DIASVALIDADE, typed on the company screen), or the default
// (data::DiasValidadePadrao) when unset or not above 0.
int DiasAvisoValidade(data::TLogon &logon);

// The rule the alerts panel lists by and the dashboard counts by, on one product's balance,
// expiry date and minimum, exact to the three decimals quantities are stored with: a balance
// above zero whose expiry date has passed (Vencido) or falls within `dias` days (Vencendo);
// a minimum above zero with the balance below it.
struct SinaisAlerta
{
    bool Vencido = false;
    bool Vencendo = false;
    bool AbaixoDoMinimo = false;
};
SinaisAlerta ClassificarAlerta(double saldo, const QDate &validade, double minimo,
                               const QDate &hoje, int dias);

// The alerts of `hoje`: products with a balance above zero whose expiry date has passed
// (Vencido) or falls within `dias` days (Vencendo), by date; then products with a minimum whose
// balance is below it, by code. The balance counts every ledger row, whatever its date, as the
// validity report does, exact to the three decimals quantities are stored with. A product may
// appear under both kinds.
std::vector<AlertaProduto> CalcularAlertas(data::TLogon &logon, const QDate &hoje, int dias);

} // namespace estoque
