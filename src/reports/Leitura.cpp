/*
 * Turns query values and typed texts into numbers and trimmed texts: LerNumero hands strings to
 * LerNumeroTexto, which tries Brazilian Portuguese and then the C locale.
 */
#include "reports/Leitura.h"

#include <QLocale>

namespace relatorios {

double LerNumero(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return 0;
    if (valor.typeId() == QMetaType::QString)
        return LerNumeroTexto(valor.toString());
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    return ok ? numero : 0;
}

QString LerTexto(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    return valor.toString().trimmed();
}

double LerNumeroTexto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // Brazilian rules are tried first, so a grouped "1.234" reads as 1234 and "1,5" reads as 1.5.
    const double brasil = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (ok)
        return brasil;
    const double ponto = QLocale::c().toDouble(t, &ok);
    return ok ? ponto : 0;
}

} // namespace relatorios
