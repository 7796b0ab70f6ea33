#include "data/ConsultaSomasLedger.h"

namespace data {

QString TabelaSomasLedger(const std::vector<SomaLedger> &somas, const QString &filtroLedger,
                          bool comTodosOsProdutos)
{
    // "|| ''" keeps the optimiser from grouping along the CODIGO index: the rows are read in
    // storage order and sorted once.
    QString linhas = QStringLiteral("ESTFIC E ");
    if (comTodosOsProdutos) {
        // One empty row per product, so that an inner join (which the server can hash) still
        // lists the products without ledger rows; an outer join to a grouped table would be
        // summed again for every product.
        linhas = QStringLiteral("(SELECT E.CODIGO, E.DATA, E.ENTRADA, E.SAIDA FROM ESTFIC E ");
        if (!filtroLedger.isEmpty())
            linhas += QStringLiteral("WHERE ") + filtroLedger + QLatin1Char(' ');
        linhas += QStringLiteral("UNION ALL SELECT P.CODIGO, CAST(NULL AS DATE), "
                                 "CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS DOUBLE PRECISION) "
                                 "FROM PRODUTOS P) E ");
    }
    QString texto = QStringLiteral("(SELECT E.CODIGO || '' AS CODIGO");
    for (const SomaLedger &s : somas)
        texto += QStringLiteral(", ") + s.Expressao + QStringLiteral(" AS ") + s.Coluna;
    texto += QStringLiteral(" FROM ") + linhas;
    if (!filtroLedger.isEmpty() && !comTodosOsProdutos)
        texto += QStringLiteral("WHERE ") + filtroLedger + QLatin1Char(' ');
    texto += QStringLiteral("GROUP BY 1) S");
    return texto;
}

} // namespace data
