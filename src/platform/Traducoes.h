#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Folders where Qt's own translations may be: Qt's installation, then beside the program (an
// installed copy carries the ones it loads).
QStringList pastasTraducoesQt();

// Installs Qt's Brazilian-Portuguese translations, so the standard dialogs (file, colour,
// printer, the buttons of message boxes) speak the program's language. Answers the file
// loaded, or an empty text when none was found (the dialogs then stay in English).
QString CarregarTraducoesQt();

} // namespace platform
