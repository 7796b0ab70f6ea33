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

QMessageBox::StandardButton DialogosApp::pergunta(const QString &titulo, const QString &texto,
                                                  QMessageBox::StandardButtons botoes)
{
    if (botoes != (QMessageBox::Yes | QMessageBox::No))
        return DialogosQt::pergunta(titulo, texto, botoes);
    return mostrarMensagem(titulo, texto, QStringLiteral("2")) == QLatin1String("S")
               ? QMessageBox::Yes
               : QMessageBox::No;
}

} // namespace app
