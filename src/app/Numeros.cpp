#include "app/Numeros.h"

namespace app {

std::optional<double> LerNumero(const QString &texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    const int fim = static_cast<int>(t.size());
    const bool negativo = i < fim && t.at(i) == QLatin1Char('-');
    if (i < fim && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    QString inteira;
    int desdeOPonto = -1; // digits since the last thousands dot; -1 before the first one
    for (; i < fim && t.at(i) != QLatin1Char(','); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            inteira += c;
            if (desdeOPonto >= 0)
                ++desdeOPonto;
        } else if (c == QLatin1Char('.')) {
            // A dot groups thousands: digits before it, exactly three after it.
            if (inteira.isEmpty() || (desdeOPonto >= 0 && desdeOPonto != 3) ||
                (desdeOPonto < 0 && inteira.size() > 3))
                return std::nullopt;
            desdeOPonto = 0;
        } else {
            return std::nullopt;
        }
    }
    // The last group must have three digits as well: "12.34" ends with desdeOPonto at 2 and is
    // refused, while "1.234" ends at 3 and passes.
    if (desdeOPonto >= 0 && desdeOPonto != 3)
        return std::nullopt;
    QString fracao;
    if (i < fim) {
        for (++i; i < fim; ++i) {
            const QChar c = t.at(i);
            if (!c.isDigit() || c.unicode() >= 128)
                return std::nullopt;
            fracao += c;
        }
    }
    if (inteira.isEmpty() && fracao.isEmpty())
        return std::nullopt;
    bool ok = false;
    // An empty part becomes "0", so ",5" reads as "0.5" and "3," as "3.0".
    const double valor = (inteira.isEmpty() ? QStringLiteral("0") : inteira)
                             .append(QLatin1Char('.'))
                             .append(fracao.isEmpty() ? QStringLiteral("0") : fracao)
                             .toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negativo ? -valor : valor;
}

} // namespace app
