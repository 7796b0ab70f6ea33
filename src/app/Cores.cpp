/*
 * Converts between Windows colour integers (red in the low byte) and QColor, and moves each of the
 * three channels toward white or black by a percentage.
 */
#include "app/Cores.h"

#include <cmath>

namespace app {

QColor CorQt(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int CorWindows(const QColor &cor)
{
    return cor.red() | (cor.green() << 8) | (cor.blue() << 16);
}

static int canal(int c, int deslocamento)
{
    return (c >> deslocamento) & 0xFF;
}

static int arredondarPar(double v)
{
    return static_cast<int>(std::nearbyint(v)); // default rounding mode: halves to even
}

int ClarearCor(int cor, int percentual)
{
    int resultado = 0;
    for (int d : {0, 8, 16}) {
        const int c = canal(cor, d);
        resultado |= (c + arredondarPar((255 - c) * percentual / 100.0)) << d;
    }
    return resultado;
}

int EscurecerCor(int cor, int percentual)
{
    int resultado = 0;
    for (int d : {0, 8, 16}) {
        const int c = canal(cor, d);
        // Example: channel 105 darkened by 10 percent gives 90*105/100.0 = 94.5, which rounds to
        // even, so 94.
        resultado |= arredondarPar((100 - percentual) * c / 100.0) << d;
    }
    return resultado;
}

} // namespace app
