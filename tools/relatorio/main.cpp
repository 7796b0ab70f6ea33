// mirtelo-relatorio: any report of the program written to a file, without a window.
//     mirtelo-relatorio balancete --banco ESTFBMIRT26.FDB --saida balancete.pdf
#include "relatorio/Tabela.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

// Qt's own notes (platform plugin, runtime folder, fonts) would end up in every cron mail;
// the program's messages are the only ones a script should see.
static void calarQt(QtMsgType tipo, const QMessageLogContext &, const QString &mensagem)
{
    if (tipo == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(mensagem));
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(calarQt);
    // Reports are laid out with fonts and painted into PDF files: that needs a GUI platform,
    // but never a display (the program runs from cron as well).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList argumentos = QApplication::arguments();
    argumentos.removeFirst();
    QTextStream saida(stdout);
    QTextStream erros(stderr);
    return relatorios::cli::Executar(argumentos, relatorios::cli::TabelaRelatorios(), saida, erros);
}
