#pragma once

#include <QColor>

namespace app {

// Colours travel as Windows colour values (red in the low byte, then green, then blue), the form
// in which the theme is stored.
QColor CorQt(int corWindows);
int CorWindows(const QColor &cor);

// Each channel moves toward 255 by `percentual` percent; rounding halves to even.
int ClarearCor(int corWindows, int percentual);
// Each channel moves toward 0 by `percentual` percent; rounding halves to even.
int EscurecerCor(int corWindows, int percentual);

constexpr int CorPadraoTema = 9726208; // RGB(0, 105, 148)

} // namespace app
