#pragma once

#include <QDate>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <memory>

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

// A generated database in a temporary folder (MIRTELO_DIR points there), connected.
struct BaseGerada
{
    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<data::TLogon> logon;
};

// Creates and fills it with `volume` (MIRTELO_BENCH_PRODUTOS and MIRTELO_BENCH_MOVIMENTOS, when
// set, override its sizes) and prints what was loaded; false when it could not connect.
bool CriarBaseGerada(BaseGerada &base, Volume volume);

// Runs the insert `sql` for i = 0 .. n-1 with the values `valores(i)` bound, all in one
// transaction; the statement is prepared once.
void InserirEmLote(data::TLogon &logon, const QString &sql, int n,
                   const std::function<QVariantMap(int)> &valores);

// `produtos` products (cost and average 2,50, price 4,00) and `linhas` ledger rows spread
// evenly over them and over the last 1,500 days: each product's rows scattered over the table,
// as years of daily work leave them.
void CarregarLedgerUniforme(data::TLogon &logon, int produtos, int linhas);

// The ledger loads above run with the monthly-totals trigger off, as an older database's
// ledger was written; PrepararTotais then fills the totals and turns the trigger on, as the
// upgrade does, and prints how long that took (seconds, also answered).
// CriarBaseGerada does it itself; after CarregarLedgerUniforme the caller does.
void DesligarTotais(data::TLogon &logon);
double PrepararTotais(data::TLogon &logon);

// "000042" for 42, as product codes are stored.
QString CodigoProduto(int numero);

} // namespace bench
