// mirtelo-backup: the backup application installed beside the program.
#include "access/FormBackup.h"
#include "app/DialogosApp.h"
#include "data/Sessao.h"
#include "platform/Dialogos.h"
#include "platform/InstanciaUnica.h"
#include "platform/Sinais.h"
#include "platform/Traducoes.h"

#include <QApplication>
#include <QThread>

int main(int argc, char **argv)
{
    platform::ReterPedidosDeEncerramento();
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirtelo Backup"));
    platform::CarregarTraducoesQt();
    app::DialogosApp dialogos;
    platform::Dialogos::instalar(&dialogos);

    // The program must not run meanwhile: its lock is taken here for as long as this runs. The
    // program may still be closing when it opened this application.
    platform::InstanciaUnica instancia;
    bool livre = false;
    for (int tentativa = 0; tentativa < 50 && !(livre = instancia.adquirir()); ++tentativa)
        QThread::msleep(200);
    int resultado = 0;
    if (!livre) {
        platform::Dialogos::atual().mostrarMensagem(
            QStringLiteral("Backup do Sistema"),
            QStringLiteral("Feche o sistema antes de fazer backup ou restauração."),
            QStringLiteral("1"));
    } else {
        acesso::TFormBackup tela;
        tela.show();
        QObject::connect(&tela, &QDialog::finished, &aplicacao, &QApplication::quit);
        resultado = QApplication::exec();
    }
    platform::Dialogos::instalar(nullptr);
    return resultado;
}
