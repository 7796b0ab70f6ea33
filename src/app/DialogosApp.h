#pragma once

#include "platform/Dialogos.h"

namespace app {

// The program's real dialogs: Qt's standard boxes plus the system message dialog.
class DialogosApp : public platform::DialogosQt
{
public:
    using Dialogos::mostrarMensagem;
    QString mostrarMensagem(const QString &titulo, const QString &texto, const QString &tipo,
                            const QString &destaque) override;
};

} // namespace app
