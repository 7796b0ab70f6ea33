#pragma once

#include <QColor>
#include <QString>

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
