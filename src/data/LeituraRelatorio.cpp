#include "data/LeituraRelatorio.h"

#include <QSet>

#include <cmath>

namespace data {

int EscalaColuna(const QString &coluna)
{
    // The ledger's quantity columns and the balances the report statements sum from them.
    // Kit quantities (QUANT) are not ledger sums: they keep four decimals, as values do.
    static const QSet<QString> quantidades = {
        QStringLiteral("ESTOQUE"),  QStringLiteral("ENTRADA"),       QStringLiteral("SAIDA"),
        QStringLiteral("ESTGERAL"), QStringLiteral("SALDO_INICIAL"), QStringLiteral("MINIMO")};
    return quantidades.contains(coluna.toUpper()) ? EscalaQuantidade : EscalaValor;
}

QVariant ValorNaEscala(const QVariant &valor, const QString &coluna)
{
    if (valor.isNull())
        return valor;
    const int tipo = valor.typeId();
    if (tipo != QMetaType::Double && tipo != QMetaType::Float)
        return valor;
    return ArredondarEscala(valor.toDouble(), EscalaColuna(coluna));
}

QString SomaNaEscala(const QString &expressao, int escala)
{
    return QStringLiteral("ROUND(") + expressao + QStringLiteral(", ") + QString::number(escala) +
           QLatin1Char(')');
}

} // namespace data
