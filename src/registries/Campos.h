#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace registros {

// A labelled edit of the registry editors: at most `tamanho` characters, upper case when asked.
QLineEdit *CriarCampo(QWidget *pai, int tamanho, bool maiusculas = false);
// A note in the muted colour of hints, wrapped to the editor's width.
QLabel *CriarNota(QWidget *pai, const QString &texto);
// Only digits can be typed.
void SomenteDigitos(QLineEdit *campo);
// Warning box of a failed validation that sends the user back to the field.
bool Recusar(QWidget *tela, QWidget *campo, const QString &mensagem);

} // namespace registros
