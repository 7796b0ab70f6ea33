/*
 * Holds exact decimal numbers as a signed 64-bit mantissa plus a count of decimal places, parses
 * them from layout text and writes them back. Every sum, product, quotient and comparison first
 * brings both operands to common places in a 128-bit integer, so intermediates cannot overflow.
 * Each result then goes through deLargo, which sheds surplus trailing zeros and raises
 * std::overflow_error when more than 18 digits would remain.
 */
#include "fiscal/Decimal.h"

#include <stdexcept>

namespace fiscal {

namespace {

using Largo = __int128;

// The largest mantissa a result may keep: eighteen nines, which still fits in a signed 64-bit
// integer.
constexpr std::int64_t Limite = 999999999999999999; // 18 digits

Largo potencia(int casas)
{
    Largo p = 1;
    for (int i = 0; i < casas; ++i)
        p *= 10;
    return p;
}

// The loop only drops zeros that cost no value. For example, a mantissa of 10^18 with 1 place
// becomes 10^17 with 0 places, while 10^18 + 5 cannot shrink and throws.
Decimal deLargo(Largo mantissa, int casas)
{
    // Trailing zeros beyond what fits would only be lost precision that is not there.
    while ((mantissa > Limite || mantissa < -Limite) && casas > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --casas;
    }
    if (mantissa > Limite || mantissa < -Limite)
        throw std::overflow_error("valor decimal grande demais");
    return Decimal::deMantissa(static_cast<std::int64_t>(mantissa), casas);
}

// a / b rounded half away from zero.
Largo dividirArredondando(Largo a, Largo b)
{
    const bool negativo = (a < 0) != (b < 0);
    const Largo ma = a < 0 ? -a : a;
    const Largo mb = b < 0 ? -b : b;
    // Adding half the divisor before the floor division rounds halves upward on magnitudes. For
    // example, 5 / 2 gives (10 + 2) / 4 = 3, and 7 / 3 gives (14 + 3) / 6 = 2; the sign is put
    // back afterwards, so -5 / 2 gives -3.
    const Largo q = (2 * ma + mb) / (2 * mb);
    return negativo ? -q : q;
}

} // namespace

Decimal Decimal::deMantissa(std::int64_t mantissa, int casas)
{
    Decimal d;
    d.FMantissa = mantissa;
    d.FCasas = casas;
    return d;
}

std::optional<Decimal> Decimal::ler(const QString &texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negativo = t[i] == QLatin1Char('-');
        ++i;
    }
    std::int64_t mantissa = 0;
    int digitos = 0;
    int casas = 0;
    bool ponto = false;
    bool inteiroVisto = false;
    // A second point fails the digit test below, so "1.2.3" is rejected. Leading zeros count
    // toward the 18 digits, so the limit keeps the mantissa inside int64.
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') && !ponto) {
            ponto = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        if (!ponto)
            inteiroVisto = true;
        if (++digitos > 18)
            return std::nullopt;
        mantissa = mantissa * 10 + (c.unicode() - '0');
        if (ponto)
            ++casas;
    }
    // "5." and ".5" are not how the layout writes numbers.
    if (!inteiroVisto || (ponto && casas == 0))
        return std::nullopt;
    // An empty text or a lone sign never sets inteiroVisto and was already rejected above. For
    // example, "-3.10" becomes mantissa -310 with 2 places.
    return deMantissa(negativo ? -mantissa : mantissa, casas);
}

double Decimal::paraDouble() const
{
    // Both operands are exact doubles (up to 2^53), so the quotient is the double nearest to
    // the decimal value.
    double p = 1;
    for (int i = 0; i < FCasas; ++i)
        p *= 10;
    return static_cast<double>(FMantissa) / p;
}

Decimal Decimal::arredondado(int casas) const
{
    // Widening multiplies the mantissa by a power of ten, and narrowing divides with rounding. For
    // example, 1.235 rounded to 2 places is 1235 / 10, which gives 124, that is 1.24.
    if (casas >= FCasas)
        return deLargo(Largo(FMantissa) * potencia(casas - FCasas), casas);
    return deLargo(dividirArredondando(FMantissa, potencia(FCasas - casas)), casas);
}

QString Decimal::texto(int casas, bool virgula) const
{
    const Decimal r = arredondado(casas);
    const std::int64_t m = r.FMantissa < 0 ? -r.FMantissa : r.FMantissa;
    // Padding to casas + 1 digits keeps one integer digit: mantissa 5 with 2 places becomes "005"
    // and then "0.05". The sign is taken from the rounded value, so -0.004 written with 2 places
    // is "0.00" without a minus.
    QString digitos = QString::number(m).rightJustified(casas + 1, QLatin1Char('0'));
    if (casas > 0)
        digitos.insert(digitos.size() - casas, virgula ? QLatin1Char(',') : QLatin1Char('.'));
    return r.FMantissa < 0 ? QLatin1Char('-') + digitos : digitos;
}

QString Decimal::texto() const
{
    // Trailing zeros and then a bare point are removed only when there are places, so "12.50"
    // gives "12.5" and "3.00" gives "3", while the integer 100 keeps its zeros.
    QString t = texto(FCasas);
    if (FCasas > 0) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    // The result keeps the larger number of places: 1.5 + 0.25 scales 15 to 150 and adds 25, which
    // gives 175 with 2 places.
    const int casas = std::max(a.FCasas, b.FCasas);
    return deLargo(Largo(a.FMantissa) * potencia(casas - a.FCasas) +
                       Largo(b.FMantissa) * potencia(casas - b.FCasas),
                   casas);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    return a + Decimal::deMantissa(-b.FMantissa, b.FCasas);
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    // The places of the two operands add up: 1.5 × 0.25 is 15 × 25 = 375 with 3 places, that is
    // 0.375.
    return deLargo(Largo(a.FMantissa) * b.FMantissa, a.FCasas + b.FCasas);
}

Decimal Decimal::dividir(const Decimal &a, const Decimal &b, int casas)
{
    if (b.FMantissa == 0)
        throw std::domain_error("divisao por zero");
    // a/b = (ma / 10^ca) / (mb / 10^cb); scaled by 10^casas.
    const int expoente = casas + b.FCasas - a.FCasas;
    // The scaling goes on whichever side keeps the exponent non-negative. For example, 10 / 3 with
    // 2 places gives an exponent of 2, so 1000 / 3 rounds to 333, that is 3.33.
    Largo numerador = a.FMantissa;
    Largo denominador = b.FMantissa;
    if (expoente >= 0)
        numerador *= potencia(expoente);
    else
        denominador *= potencia(-expoente);
    return deLargo(dividirArredondando(numerador, denominador), casas);
}

int Decimal::comparar(const Decimal &a, const Decimal &b)
{
    // Values with different places compare by value, so 1.50 equals 1.5.
    const int casas = std::max(a.FCasas, b.FCasas);
    const Largo x = Largo(a.FMantissa) * potencia(casas - a.FCasas);
    const Largo y = Largo(b.FMantissa) * potencia(casas - b.FCasas);
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace fiscal
