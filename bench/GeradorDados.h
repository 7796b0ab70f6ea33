#pragma once

#include <QDate>

namespace data {
class TLogon;
}

namespace bench {

struct Volume
{
    int grupos = 20;
    int produtos = 2000;
    int movimentos = 100000;
    QDate inicio{2023, 1, 1}; // ledger dates spread evenly over [inicio, fim]
    QDate fim{2024, 12, 31};
    unsigned semente = 20240301;
};

// Fills an empty database with groups, products and a ledger of entries and exits drawn from
// a fixed seed, so every run measures the same rows. One transaction for the whole load.
void GerarDados(data::TLogon &logon, const Volume &volume);

} // namespace bench
