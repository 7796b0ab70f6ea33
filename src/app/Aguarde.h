#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace app {

// The wait indicator: a small always-on-top window with an animated grid and "AGUARDE" that keeps
// moving while this program is busy. It lives in a light process of its own, so its animation
// never depends on the user-interface thread. At most one exists.

// Shows the indicator with a message line; does nothing when one is already shown. Waits at most
// two seconds for its window to be up.
void MostrarAguarde(const QString &AMensagem);
// Closes the current indicator, if any, and waits for it to end.
void FecharAguarde();
// Process id of the current indicator, 0 when there is none.
qint64 AguardeAtual();

// Window size and the rectangle it takes, centred on `dono`.
constexpr int LarguraAguarde = 410;
constexpr int AlturaAguarde = 156;
QRect RetanguloAguarde(const QRect &dono);
// Paints the indicator with square `posicao` (0..8) highlighted.
void PintarAguarde(QPainter &p, int posicao, const QString &mensagem);

// Entry point of the indicator process.
int ExecutarJanelaAguarde(int argc, char **argv);

} // namespace app
