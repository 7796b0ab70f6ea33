#pragma once

#include "stock/DadosContagem.h"

#include <QString>

#include <vector>

namespace data {
class TLogon;
}

namespace estoque {

// The ledger history of the rows a count posts.
inline const QString HistoricoAjusteContagem = QStringLiteral("AJUSTE INVENTARIO");

// Counted minus the balance, at the three decimals quantities are stored with.
double DiferencaContagem(double saldo, double contado);
// A difference valued at the average cost, at the four decimals values are kept with.
double ValorDiferenca(double diferenca, double medio);

// One product of an adjustment: the balance it was read with after its lock, what was counted
// (0 for a product zeroed because it was not counted) and the row posted for the difference.
struct LinhaAjuste
{
    QString Codigo;
    QString Nome;
    QString Unidade;
    double Saldo = 0;
    double Contado = 0;
    double Diferenca = 0;
    double Medio = 0;
    double Valor = 0;
    bool Contada = true;
};

struct ResultadoAjuste
{
    int Contagem = 0;
    std::vector<LinhaAjuste> Linhas; // by code
    int LinhasGravadas = 0;          // ledger rows: one per difference that is not 0
    double TotalValor = 0;
};

// Posts the count: one ledger row per product whose counted quantity differs from its balance
// at the end of the count day (an entry or an exit of the difference, dated the count day,
// history "AJUSTE INVENTARIO", valued at the product's average cost), through the movement
// insert; costs stay as they are. Products not counted are left alone unless
// `zerarNaoContados`, which counts every product of the count's groups and location that has no
// figure as 0. The count is saved with these figures and marked adjusted, so it is never posted
// twice. One transaction: the products are locked (BloquearProdutosMovEst) before any balance
// is read, a conflict is retried from the start, and a failure leaves nothing written.
ResultadoAjuste AjustarEstoqueContagem(data::TLogon &logon, CabecalhoContagem &cabecalho,
                                       const QuantidadesContadas &contados, bool zerarNaoContados);

} // namespace estoque
