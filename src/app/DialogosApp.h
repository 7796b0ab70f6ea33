#pragma once

#include "platform/Dialogos.h"

namespace app {

// The program's real dialogs: Qt's standard boxes plus the system message dialog, which also
// asks every yes/no question.
class DialogosApp : public platform::DialogosQt
{
public:
    using Dialogos::mostrarMensagem;
    QString mostrarMensagem(const QString &titulo, const QString &texto, const QString &tipo,
                            const QString &destaque) override;
    // Yes/no questions go to the system message dialog; other button sets stay Qt's box.
    QMessageBox::StandardButton pergunta(const QString &titulo, const QString &texto,
                                         QMessageBox::StandardButtons botoes) override;
};

} // namespace app
