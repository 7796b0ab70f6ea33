#include "shell/Inicializacao.h"

#include "app/Aguarde.h"
#include "app/DialogosApp.h"
#include "platform/Dialogos.h"
#include "platform/InstanciaUnica.h"
#include "platform/Sinais.h"
#include "platform/Traducoes.h"
#include "shell/Form1.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScreen>

namespace shell {

int ExecutarPrograma(int argc, char **argv)
{
    platform::ReterPedidosDeEncerramento();
    QApplication aplicacao(argc, argv);
    // Until the main window is up, a request to end leaves every event loop: the start-up
    // screens (first start, connection problem, login) return as if abandoned.
    if (platform::EncerramentoPedido())
        return 0;
    platform::CarregarTraducoesQt();
    struct DialogosDoPrograma
    {
        app::DialogosApp reais;
        DialogosDoPrograma() { platform::Dialogos::instalar(&reais); }
        ~DialogosDoPrograma() { platform::Dialogos::instalar(nullptr); }
    } dialogos;
    platform::InstanciaUnica instancia;
    if (!instancia.adquirir()) {
        platform::Dialogos::atual().mostrarMensagem(
            QStringLiteral("ATENÇÃO"),
            QStringLiteral("Ja existe uma copia do programa em execução."), QStringLiteral("1"));
        return 0;
    }
    QApplication::setApplicationName(QStringLiteral("Gravelo 25 Plus"));
    QApplication::setApplicationDisplayName(QStringLiteral("Gravelo 25 Plus"));

    TForm1 principal;
    const auto semTratador = qScopeGuard([] { platform::AoPedidoDeEncerramento(nullptr); });
    if (!principal.Criar())
        return 0;
    // A request to end (system shutdown, kill) closes the window as the user would.
    platform::AoPedidoDeEncerramento([&principal] {
        principal.close();
        QCoreApplication::exit(0);
    });
    if (platform::EncerramentoPedido()) {
        principal.close();
        return 0;
    }
    // Without a window manager "maximised" means nothing: start with the work area's size.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        principal.setGeometry(tela->availableGeometry());
    principal.showMaximized();
    const int resultado = QApplication::exec();
    app::FecharAguarde();
    return resultado;
}

} // namespace shell
