#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace data {

class TLogon;

// Monthly totals of the ledger (table ESTMES, kept by the trigger ESTFIC_TOTAIS on ESTFIC):
// for each product code and month, the entries, the exits and the number of ledger rows, and
// the entries and exits carried from the code's first month to the end of this one (a row for
// every month between the code's first and last; the last month's carried sums are in ESTSALDO).
// Reports read whole months from here and only the days at the edges of their periods from
// the ledger, so their cost follows the number of products, not of months or ledger rows.

// Key of a month in ESTMES: year * 100 + month; 0 for a row without a date (invalid QDate).
int ChaveMes(const QDate &dia);

// A product code as the database compares codes: trailing blanks left out. Sums matched to
// codes on the client use it as their key.
QString CodigoComparavel(QString codigo);

// The trigger exists, is active and carries the sums: ESTMES is the ledger's, summed.
bool TotaisMensaisProntos(TLogon &logon);

// Step `feito` of `total` of filling the totals; may throw to stop (the fill is undone).
using ProgressoTotais = std::function<void(int feito, int total)>;

// Creates and fills the totals of a database that has none or whose totals carry no sums (older
// versions'), and its kept balances again, with the triggers that keep them, in one transaction
// that alone writes the ledger meanwhile: stopped half-way (error, progress that throws, program
// killed) nothing of it stays and the next open starts again. False when the totals were already
// there.
bool PrepararTotaisMensais(TLogon &logon, const ProgressoTotais &progresso = {});

// A product and month whose totals differ from the ledger summed again.
struct DiferencaTotais
{
    QString Codigo;
    int Mes = 0;
    double EntradaLedger = 0;
    double SaidaLedger = 0;
    int LinhasLedger = 0;
    double EntradaTotais = 0;
    double SaidaTotais = 0;
    int LinhasTotais = 0;
    // The balance kept per product (ESTSALDO) differs instead: its whole-ledger balance is in
    // EntradaLedger, the kept one in EntradaTotais; Mes and the rest are 0.
    bool SaldoMantido = false;
    // The sums carried to the end of month Mes differ from the months' own sums added up (in
    // EntradaLedger and SaidaLedger), or the month is missing between the code's first and last
    // (carried sums 0), or ESTSALDO's last month and sums differ from the last month's.
    bool Acumulado = false;
};
// Sums the ledger again by product and month and lists where ESTMES differs (beyond the last
// bits of floating-point sums added in another order), by code and month; then the products
// whose kept balance (ESTSALDO, which opening balances read) differs from the ledger's.
std::vector<DiferencaTotais> VerificarTotaisMensais(TLogon &logon);
// Rebuilds ESTMES (and the kept balances) from the ledger, in one transaction that alone writes
// the ledger meanwhile.
void RefazerTotaisMensais(TLogon &logon, const ProgressoTotais &progresso = {});

// Entries and exits of whole months, for panels that show months (first day of each month in
// Mes). Months from the month of `de` to the month of `ate`; one product, or every product
// when `codigo` is empty. Only months with ledger rows come back, ordered by code and month.
struct MovimentoMensal
{
    QString Codigo;
    QDate Mes;
    double Entradas = 0;
    double Saidas = 0;
};
std::vector<MovimentoMensal> LerMovimentoMensal(TLogon &logon, const QDate &de, const QDate &ate,
                                                const QString &codigo = {});

// One sum per product code of a report: quantity `Quantidade` over the days from `De` to `Ate`
// (an invalid date leaves that end open). Both ends open: every row, those without a date too;
// otherwise only dated rows, as a comparison of E.DATA with a day counts them.
enum class QuantidadeLedger { Entrada, Saida, Movimento };
struct SomaPeriodo
{
    QString Coluna;
    QuantidadeLedger Quantidade = QuantidadeLedger::Movimento;
    QDate De;
    QDate Ate;
};

// "(SELECT CODIGO, <one column per sum> ...) S": the sums of the ledger per code, read from
// whole months of ESTMES and the edge days of ESTFIC, with the parameters it binds. The rules
// of TabelaSomasLedger (ConsultaSomasLedger.h) hold: join it with "JOIN ... S ON S.CODIGO =
// P.CODIGO", group the outer query by the product columns and add the sums up again.
// `comTodosOsProdutos`: every product gets a row (sums 0), so an inner join lists them all as
// a left join to the ledger does (wrap the sums in COALESCE(..., 0) as the left join needs).
// A code without ledger rows in the sums' days gets 0, not NULL.
struct TabelaSomas
{
    QString Texto;
    QVariantMap Parametros;
    // How the products meet it: with every product asked for and one month's rows holding each
    // code once, the products are left-joined to those rows instead of given rows of 0.
    QString Juncao = QStringLiteral("JOIN");
};
// A sum of whole months is read from one or two months' rows whatever the months before them:
// the sums carried to the end of the last month less those carried to the start of the first.
TabelaSomas TabelaSomasPorMes(const std::vector<SomaPeriodo> &somas,
                              bool comTodosOsProdutos = false);

// True once the database keeps every code's balance over the whole ledger (ESTSALDO and its
// active trigger); remembered per database for the session, like TotaisMensaisProntos.
bool SaldosMantidosProntos(TLogon &logon);

} // namespace data
