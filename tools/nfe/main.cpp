// mirtelo-nfe: NF-e files booked into stock without a window.
//     mirtelo-nfe importar --banco ESTFBMIRT26.FDB NOTA.xml
#include "nfe/LinhaComandoNFe.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

// Qt's own notes would end up in every cron mail; the program's messages are the only ones a
// script should see.
static void calarQt(QtMsgType tipo, const QMessageLogContext &, const QString &mensagem)
{
    if (tipo == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(mensagem));
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(calarQt);
    QCoreApplication app(argc, argv);
    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();
    QTextStream saida(stdout);
    QTextStream erros(stderr);
    return nfe::cli::Executar(argumentos, saida, erros);
}
