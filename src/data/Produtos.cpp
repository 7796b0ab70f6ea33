/*
 * Trims a product code; a whole number that fits an int is zero-padded to six digits, keeping its
 * minus sign.
 */
#include "data/Produtos.h"

namespace data {

QString NormalizarCodigoProduto(const QString &codigo)
{
    const QString t = codigo.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return t;
    const QString digitos =
        QString::number(qAbs(static_cast<qint64>(n))).rightJustified(6, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digitos : digitos;
}

} // namespace data
