#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace etiquetas {

// The 95 modules of an EAN-13 symbol ("1" a bar, "0" a space): start guard, six left digits in
// the parities the first digit selects, centre guard, six right digits, end guard. The check
// digit is the caller's: the text must be exactly 13 digits, nothing is computed or verified.
std::optional<QString> ModulosEan13(const QString &digitos);

// Check digit of the first 12 digits, for callers that want to tell a wrong code apart.
int DigitoVerificadorEan13(const QString &doze);

// The program's own drawing: on a white picture, module n is a one-pixel vertical line at
// x = 10 + n from y = 0 to y = 85, black for a bar. Without 13 digits the picture stays white.
void DesenharEan13(QImage &imagem, const QString &digitos);

} // namespace etiquetas
