#pragma once

#include <QString>
#include <QVariant>

namespace relatorios {

// Field reading of the report forms: an absent, null or unreadable number is 0; an absent or
// null text is empty; texts come back trimmed.
double LerNumero(const QVariant &valor);
QString LerTexto(const QVariant &valor);

// A number typed in a grid cell: decimal comma or point, thousands dots allowed; anything
// else reads as 0.
double LerNumeroTexto(const QString &texto);

} // namespace relatorios
