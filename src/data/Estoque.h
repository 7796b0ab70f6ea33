#pragma once

#include <QString>

namespace data {

// NFISCAL from what was typed: a whole number (blanks around allowed) or 0.
int NotaFiscalDeTexto(const QString &texto);
// Stored precision of the ledger: quantities carry 3 decimals, unit costs and values 4, but in
// binary floating point, where 0,1 + 0,2 - 0,3 is not 0. Rounding a sum of DOUBLE PRECISION
// columns (or a typed value) to its scale drops that noise before it is compared, used in a
// listing condition or printed. Never -0.
constexpr int EscalaQuantidade = 3;
constexpr int EscalaValor = 4;
double ArredondarEscala(double valor, int escala);
inline double QuantidadeExata(double quantidade)
{
    return ArredondarEscala(quantidade, EscalaQuantidade);
}
inline double CustoExato(double custo)
{
    return ArredondarEscala(custo, EscalaValor);
}
// Integer ledger columns store a fraction rounded to the nearest whole number, halves to even.
qint64 InteiroArredondadoPar(double valor);
// "/CESTA " -> "/CESTA": the kit code is the trimmed characters 2 to 16 after the slash.
bool EReferenciaKit(const QString &texto);
QString CodigoDoKit(const QString &referencia);
// Product code or kit reference, as the movement screen normalises what was typed.
QString NormalizarCodigoMovimento(const QString &texto);

} // namespace data
