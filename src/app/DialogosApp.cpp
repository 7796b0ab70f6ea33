#include "app/DialogosApp.h"

#include "app/FormMensagem.h"

#include <QApplication>

namespace app {

QString DialogosApp::mostrarMensagem(const QString &titulo, const QString &texto,
                                     const QString &tipo, const QString &destaque)
{
    QWidget *anterior = QApplication::activeWindow();
    TFormMensagem f(titulo, texto, tipo, destaque, anterior);
    f.exec();
    // The screen under the message takes the keyboard back at once: without a window manager
    // to hand it over, typing and the first Esc would go nowhere.
    if (anterior && anterior->isVisible())
        anterior->activateWindow();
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
