#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace data {
class TLogon;
}

namespace app {

// Loads the theme of the company row into the session: the stored colours when CORBORDA holds
// something, else the default blue theme.
void CarregarTema(data::TLogon &logon);

// Ribbon accent index from the stored text: 0 blue, 1 green, 2 orange, 3 purple, 4 yellow;
// anything else is blue.
int IndiceDestaqueMenu(const QString &corMenu);
QColor CorDestaqueMenu(int indice);

} // namespace app

namespace app {

struct CorPaleta
{
    QString Legenda;
    int Valor;
};
// The ten ready colours of the appearance screen, in order.
const std::vector<CorPaleta> &PaletaCores();
// Colour of a palette position; any other position gives the default.
int CorDaPaleta(int posicao);

// Saves the theme in the company row and applies it to the session. Refuses to run inside
// another operation's transaction; a failure leaves database and session unchanged.
void SalvarTema(data::TLogon &logon, int corPrincipal, int indiceMenu);

} // namespace app
