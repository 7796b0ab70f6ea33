#include "shell/Inicializacao.h"

#include "app/Aguarde.h"
#include "app/DialogosApp.h"
#include "platform/Dialogos.h"
#include "platform/InstanciaUnica.h"
#include "platform/Sinais.h"
#include "shell/Form1.h"

#include <QApplication>
#include <QScreen>

namespace shell {

int ExecutarPrograma(int argc, char **argv)
{
    platform::ReterPedidosDeEncerramento();
    QApplication aplicacao(argc, argv);
    struct DialogosDoPrograma {
        app::DialogosApp reais;
        DialogosDoPrograma() { platform::Dialogos::instalar(&reais); }
        ~DialogosDoPrograma() { platform::Dialogos::instalar(nullptr); }
    } dialogos;
    platform::InstanciaUnica instancia;
    if (!instancia.adquirir()) {
        platform::Dialogos::atual().mostrarMensagem(
            QStringLiteral("ATENÇÃO"), QStringLiteral("Ja existe uma copia do programa em execução."),
            QStringLiteral("1"));
        return 0;
    }
    QApplication::setApplicationName(QStringLiteral("Gravelo 25 Plus"));
    QApplication::setApplicationDisplayName(QStringLiteral("Gravelo 25 Plus"));

    TForm1 principal;
    if (!principal.Criar()) {
        return 0;
    }
    // Without a window manager "maximised" means nothing: start with the work area's size.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        principal.setGeometry(tela->availableGeometry());
    principal.showMaximized();
    // A request to end (system shutdown, kill) closes the window as the user would.
    platform::AoPedidoDeEncerramento([&principal] {
        principal.close();
        QCoreApplication::exit(0);
    });
    const int resultado = QApplication::exec();
    app::FecharAguarde();
    return resultado;
}

} // namespace shell
