#pragma once

#include <QString>

#include <optional>

namespace app {

// A number typed the Brazilian way: decimal comma, optional thousands dots in groups of three
// ("1.234,5", "-2,25", "1.000", ",5"), an optional sign, blanks around it. Anything else - a
// decimal point ("3.5"), a dot out of place ("12.34"), letters, exponents, a second comma - is
// not a number. Every screen reads typed numbers through it.
std::optional<double> LerNumero(const QString &texto);

} // namespace app
