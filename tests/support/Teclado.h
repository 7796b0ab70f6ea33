#pragma once

#include <QString>

class QWidget;

// Plays a user at the keyboard: every key goes to whatever QApplication::focusWidget() is at
// that moment, so a key lands where the screen has really put the focus. The script is the text
// typed, with the named keys in braces:
//   Teclar("4512-A{Enter}31/02/26{Enter}");   Teclar("{Ctrl+Enter}");   Teclar("{Esc}");
// Names: Enter, Tab, Shift+Tab, Esc, Del, Ctrl+Enter, Down, Up, Ctrl+A, Ctrl+N, Ctrl+S, Ctrl+L. The
// screen must be shown and active. Answers false (and stops) when a key found no focused widget.
bool Teclar(const QString &roteiro);

// Shows the window, makes it active and waits for that (no fixed sleep).
bool MostrarAtiva(QWidget *janela);
