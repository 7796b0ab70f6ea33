#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

namespace relatorio {

constexpr qreal mmPorPolegada = 25.4;
// Text is laid out and drawn at this resolution and scaled to the device, so a line of text
// takes the same millimetres on screen, on paper and in PDF. Drawing at the device's own
// size would round glyph advances to its pixels and make small zooms run wider.
constexpr int dpiReferencia = 1200;

// The font sized in pixels of the reference resolution, hinting off.
QFont fonteReferencia(const QFont &fonte);

// Size of a text in millimetres, as the painter will draw it.
QSizeF medirTexto(const QFont &fonte, const QString &texto);

} // namespace relatorio
