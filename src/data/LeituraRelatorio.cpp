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

namespace {

bool arredondavel(const QVariant &valor)
{
    const int tipo = valor.typeId();
    return !valor.isNull() && (tipo == QMetaType::Double || tipo == QMetaType::Float);
}

} // namespace

QVariant ValorNaEscala(const QVariant &valor, const QString &coluna)
{
    return arredondavel(valor) ? QVariant(ArredondarEscala(valor.toDouble(), EscalaColuna(coluna)))
                               : valor;
}

QVariant ValorNaEscala(const QVariant &valor, int escala)
{
    return arredondavel(valor) ? QVariant(ArredondarEscala(valor.toDouble(), escala)) : valor;
}

QString SomaNaEscala(const QString &expressao, int escala)
{
    return QStringLiteral("ROUND(") + expressao + QStringLiteral(", ") + QString::number(escala) +
           QLatin1Char(')');
}

} // namespace data
