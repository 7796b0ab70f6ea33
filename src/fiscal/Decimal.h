#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace fiscal {

// A decimal number exactly as an XML document writes it ("123.4567" is 1234567 with four
// places): amounts and quantities of a fiscal document are never passed through a binary
// floating point before the arithmetic that uses them is done.
class Decimal
{
public:
    Decimal() = default;
    Decimal(std::int64_t inteiro) : FMantissa(inteiro) {}
    static Decimal deMantissa(std::int64_t mantissa, int casas);

    // Digits with an optional point and fraction ("12", "0.50", "-3.1"), no exponent, no
    // thousands separator, no locale: nullopt for anything else or more than 18 digits.
    static std::optional<Decimal> ler(const QString &texto);

    std::int64_t mantissa() const { return FMantissa; }
    int casas() const { return FCasas; }
    bool zero() const { return FMantissa == 0; }
    bool negativo() const { return FMantissa < 0; }

    // The nearest double: what the ledger's floating-point columns store.
    double paraDouble() const;
    // "1234.5600" with exactly `casas` places (rounded half away from zero); `virgula` writes
    // the Brazilian comma.
    QString texto(int casas, bool virgula = false) const;
    // As read, without trailing zeros ("12.5").
    QString texto() const;

    // The same value with `casas` places, rounded half away from zero.
    Decimal arredondado(int casas) const;

    // Exact sums and product; a result beyond 18 digits raises std::overflow_error.
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    Decimal &operator+=(const Decimal &b) { return *this = *this + b; }
    Decimal &operator-=(const Decimal &b) { return *this = *this - b; }
    // a / b with `casas` places, rounded half away from zero; b must not be zero.
    static Decimal dividir(const Decimal &a, const Decimal &b, int casas);

    friend bool operator==(const Decimal &a, const Decimal &b) { return comparar(a, b) == 0; }
    friend bool operator<(const Decimal &a, const Decimal &b) { return comparar(a, b) < 0; }
    static int comparar(const Decimal &a, const Decimal &b);

private:
    std::int64_t FMantissa = 0;
    int FCasas = 0;
};

} // namespace fiscal
