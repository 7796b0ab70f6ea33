#pragma once

#include <QString>

#include <vector>

namespace data {

// Reports that add up the ledger per product (monthly balance, current stock, inventory,
// balance by supplier) read a million rows. Joining ESTFIC to PRODUTOS and grouping by product
// makes the database walk the ledger through the CODIGO index once per product - random reads
// all over the table. Summing the ledger first, by code, in one pass over the table (a derived
// table grouped on an expression of CODIGO, so no index is used to group it) and joining the
// few thousand sums to PRODUTOS gives the same rows about ten times faster.
//
// One sum of the derived table: `Expressao` is an aggregate over the ledger rows of one code,
// written on the alias E (ESTFIC E), e.g. "SUM(CASE WHEN E.DATA < :DATA_INICIAL THEN ... END)".
struct SomaLedger
{
    QString Coluna;
    QString Expressao;
};

// "(SELECT ... FROM ESTFIC E [WHERE filtro] GROUP BY 1) S": column CODIGO (the ledger's code)
// and one column per sum, named `Coluna`. Join it with "JOIN ... S ON S.CODIGO = P.CODIGO".
//
// Keeping the result identical to a join over the ledger rows:
// - An inner join to S lists only products with ledger rows, as an inner join to ESTFIC does.
//   A LEFT JOIN to ESTFIC sums one row of NULLs for a product without ledger rows: with S that
//   product gets NULL sums, so wrap each in the value the NULL row would have given
//   (COALESCE(S.X, 0) for a "CASE WHEN ... IS NULL THEN 0" sum).
// - Group the outer query by the same product columns and add the sums up again
//   (SUM(S.X) AS X): products that share a code then get what the join gave them.
// - `filtroLedger` may leave out only rows that add nothing to any sum (e.g. "E.DATA <=
//   :DATA_FINAL" when every sum stops at the end of the period).
// - Sums of fractional quantities may differ in the last bits: the ledger rows of a product are
//   added in another order.
// `comTodosOsProdutos` adds a row of NULLs (DATA, ENTRADA, SAIDA) for every product, so that
// the sums list every product and an inner join replaces a LEFT JOIN to the ledger: a product
// without rows gets the sums of one NULL row, as the left join gave it. Its sums may use only
// E.DATA, E.ENTRADA and E.SAIDA.
QString TabelaSomasLedger(const std::vector<SomaLedger> &somas, const QString &filtroLedger = {},
                          bool comTodosOsProdutos = false);

} // namespace data
