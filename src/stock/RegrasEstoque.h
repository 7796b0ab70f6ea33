#pragma once

#include <QString>

#include <optional>

namespace estoque {

// New moving average after an entry of `quantidade` at `custo` onto `saldo` at `medio`. From a
// balance of zero or below the old average weighs nothing (a negative balance would turn the
// weighting into nonsense): the entry's cost is the new average. nullopt when a positive balance
// is brought to exactly zero (only a negative quantity does that); the average is then left alone.
std::optional<double> NovoCustoMedio(double saldo, double medio, double quantidade, double custo);

// The balance as the screens show it ("0.###": 25,75 is never shown 25,8) and read it back.
// Display only: every rule below takes the ledger balance itself.
QString SaldoMostrado(double saldo);
double SaldoLidoDaTela(const QString &texto);

// An exit the negative-stock block refuses: the ledger balance minus the quantity below zero,
// to the three decimals quantities carry (2,04 - 2,03 passes).
bool SaidaRecusada(bool bloqueioLigado, double saldo, double quantidade);

// Warning text when an exit leaves less than the minimum (ledger balance, three decimals);
// empty when it does not.
QString AvisoEstoqueMinimo(double minimo, double saldo, double quantidade);

// "O estoque de 000012 ficará negativo (-2)." when what is left is below zero, else empty.
QString AvisoEstoqueNegativo(const QString &codigo, double restante);

// What the movement screen's status line says once a movement is booked: "Saída de 3 un. de
// 000012 lançada", or for a kit "Saída de 3 un. do kit CESTA lançada: 2 produtos".
QString ResumoMovimento(bool entrada, const QString &codigo, double quantidade, int linhas);

// Number typed in a decimal field ("3,5", "1.234,5"); what is not a number counts as 0.
double NumeroDigitado(const QString &texto);

} // namespace estoque
