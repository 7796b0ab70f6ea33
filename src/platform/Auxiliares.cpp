/*
 * Finds helper programs by searching folders in order: one set at run time, the executable's own,
 * and the helper folder relative to it. It also lets a helper react when its parent closes its
 * standard input. The set folder lives in a function-local static that DefinirPastaAuxiliares
 * writes and CaminhoAuxiliar reads, so it takes part only if set before the search.
 */
#include "platform/Auxiliares.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QSocketNotifier>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <QThread>
#include <cstdio>
#else
#include <unistd.h>
#endif

namespace platform {

namespace {
QString &pastaDefinida()
{
    static QString pasta;
    return pasta;
}
} // namespace

void DefinirPastaAuxiliares(const QString &pasta)
{
    pastaDefinida() = pasta;
}

QString CaminhoAuxiliar(const QString &nome)
{
#ifdef Q_OS_WIN
    const QString arquivo = nome + QStringLiteral(".exe");
#else
    const QString arquivo = nome;
#endif
    const QDir programa(QCoreApplication::applicationDirPath());
    // The install puts helpers in a folder of their own, relative to the executable's.
    const QStringList pastas{pastaDefinida(), programa.path(),
                             programa.filePath(QStringLiteral(MIRTELO_AUXILIARES_RELATIVO))};
    // The first folder holding an executable file of that name wins, and an unset folder is
    // skipped.
    for (const QString &pasta : pastas) {
        if (pasta.isEmpty())
            continue;
        const QString caminho = QDir(pasta).filePath(arquivo);
        if (QFileInfo(caminho).isExecutable())
            return QDir::cleanPath(caminho);
    }
    // When none is found, the path beside the executable is still returned, so starting the helper
    // fails at that path.
    return programa.filePath(arquivo);
}

QString ProgramaGbak()
{
    const QString encontrado = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    return encontrado.isEmpty() ? QStringLiteral("/usr/bin/gbak") : encontrado;
}

void AoFecharEntradaPadrao(QObject *contexto, std::function<void()> aoFechar)
{
#ifdef Q_OS_WIN
    // Windows cannot watch a pipe with a socket notifier: a thread waits for the end instead.
    auto *leitor = QThread::create([] {
        // fgetc returns EOF once the writer closes the pipe or exits, which ends the thread.
        // finished is then delivered in contexto's thread, and the thread deletes itself.
        while (std::fgetc(stdin) != EOF) {
        }
    });
    QObject::connect(leitor, &QThread::finished, contexto, std::move(aoFechar));
    QObject::connect(leitor, &QThread::finished, leitor, &QObject::deleteLater);
    leitor->start();
#else
    auto *entrada = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, contexto);
    QObject::connect(entrada, &QSocketNotifier::activated, contexto,
                     [entrada, aoFechar = std::move(aoFechar)] {
                         char buffer[64];
                         // What is read is discarded. A read of 0 (end of input) or an error
                         // disables the notifier, so the callback runs once.
                         if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                             entrada->setEnabled(false);
                             aoFechar();
                         }
                     });
#endif
}

} // namespace platform
