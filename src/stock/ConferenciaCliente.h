#pragma once

#include <QString>

class QLabel;
class QLineEdit;

namespace data {
class Consulta;
class TLogon;
} // namespace data

namespace estoque {

// A client code typed in `campo` (captioned `rotulo` in the messages): empty is no client; a
// code that is not a whole number or names no client is told, naming the field and the value,
// and the focus goes back to the field. The client's name goes to `nome`; `consulta` keeps the
// client's row for the screen. False when the screen must not go on.
bool ConferirClienteDigitado(data::TLogon &logon, data::Consulta &consulta, QLineEdit *campo,
                             const QString &rotulo, QLabel *nome);

} // namespace estoque
