#pragma once

#include <QString>

namespace data {

// NFISCAL from what was typed: a whole number (blanks around allowed) or 0.
int NotaFiscalDeTexto(const QString &texto);
// Stored precision of the ledger: quantities carry 3 decimals, unit costs 4. Rounding a sum of
// DOUBLE PRECISION columns (or a typed value) to it drops the binary noise before a comparison.
double QuantidadeExata(double quantidade);
double CustoExato(double custo);
// Integer ledger columns store a fraction rounded to the nearest whole number, halves to even.
qint64 InteiroArredondadoPar(double valor);
// "/CESTA " -> "/CESTA": the kit code is the trimmed characters 2 to 16 after the slash.
bool EReferenciaKit(const QString &texto);
QString CodigoDoKit(const QString &referencia);
// Product code or kit reference, as the movement screen normalises what was typed.
QString NormalizarCodigoMovimento(const QString &texto);

} // namespace data
