#include "data/ConsultaSomasLedger.h"

namespace data {

QString TabelaSomasLedger(const std::vector<SomaLedger> &somas, const QString &filtroLedger)
{
    // "|| ''" keeps the optimiser from grouping along the CODIGO index: the rows are read in
    // storage order and sorted once.
    QString texto = QStringLiteral("(SELECT E.CODIGO || '' AS CODIGO");
    for (const SomaLedger &s : somas)
        texto += QStringLiteral(", ") + s.Expressao + QStringLiteral(" AS ") + s.Coluna;
    texto += QStringLiteral(" FROM ESTFIC E ");
    if (!filtroLedger.isEmpty())
        texto += QStringLiteral("WHERE ") + filtroLedger + QLatin1Char(' ');
    texto += QStringLiteral("GROUP BY 1) S");
    return texto;
}

} // namespace data
