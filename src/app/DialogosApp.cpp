#include "app/DialogosApp.h"

#include "app/FormMensagem.h"

#include <QApplication>

namespace app {

QString DialogosApp::mostrarMensagem(const QString &titulo, const QString &texto,
                                     const QString &tipo, const QString &destaque)
{
    TFormMensagem f(titulo, texto, tipo, destaque, QApplication::activeWindow());
    f.exec();
    return f.resposta();
}

} // namespace app
