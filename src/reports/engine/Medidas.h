#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

namespace relatorio {

constexpr qreal mmPorPolegada = 25.4;

// Size of a text in millimetres. Measured on a fixed 1200 dpi surface without hinting, so a
// layout comes out the same on every screen and printer.
QSizeF medirTexto(const QFont &fonte, const QString &texto);

// The font as the engine draws it everywhere (hinting off, so widths scale with the device).
QFont fonteDesenho(const QFont &fonte);

} // namespace relatorio
