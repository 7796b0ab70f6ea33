#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace registros {

// A labelled edit of the registry editors: at most `tamanho` characters, upper case when asked.
QLineEdit *CriarCampo(QWidget *pai, int tamanho, bool maiusculas = false);
// Only digits can be typed.
void SomenteDigitos(QLineEdit *campo);
// Warning box of a failed validation that sends the user back to the field.
bool Recusar(QWidget *tela, QWidget *campo, const QString &mensagem);

} // namespace registros
