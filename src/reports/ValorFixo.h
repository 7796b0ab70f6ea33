#pragma once

#include <QtGlobal>

#include <cstdint>

namespace relatorios {

// A report amount kept as a signed count of ten-thousandths, so group and grand totals add
// integers and never drift the way a sum of doubles does.
class ValorFixo
{
public:
    constexpr ValorFixo() = default;

    // The value × 10000 rounded to the nearest integer, halves to the even neighbour.
    static ValorFixo deDouble(double valor);
    static constexpr ValorFixo deDecimos(std::int64_t decimosMilesimos)
    {
        ValorFixo v;
        v.FDecimos = decimosMilesimos;
        return v;
    }

    constexpr std::int64_t decimos() const { return FDecimos; }
    double paraDouble() const { return static_cast<double>(FDecimos) / 10000.0; }

    ValorFixo &operator+=(ValorFixo outro)
    {
        FDecimos += outro.FDecimos;
        return *this;
    }
    friend ValorFixo operator+(ValorFixo a, ValorFixo b) { return a += b; }
    friend constexpr bool operator==(ValorFixo a, ValorFixo b) = default;

private:
    std::int64_t FDecimos = 0;
};

} // namespace relatorios
