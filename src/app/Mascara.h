#pragma once

#include <QString>

namespace app {

// Formats a number with a Delphi-style mask ("0.00", "#,##0.00", "0.0##", "0.#", "000000",
// "#0", "0.0%", "#000", ...) using the Brazilian separators (decimal comma, thousands dot)
// whatever the machine's locale. '0' is a digit always written, '#' a digit written only when
// significant, ',' in the integer part asks for thousands grouping; anything else ("%", "R$ ")
// is written as it stands.
// Rounding is half away from zero on the number's decimal digits, so 2.675 gives 2,68.
QString FormatarMascara(double valor, const QString &mascara);

} // namespace app
