#pragma once

class QLineEdit;

namespace app {

// Letters typed into the edit become upper case as they are typed (the caret stays put).
void ForcarMaiusculas(QLineEdit *edit);

// Decimal fields: a typed "." becomes ",", the decimal separator the users type with.
void PontoViraVirgula(QLineEdit *edit);

} // namespace app
