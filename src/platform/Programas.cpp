#include "platform/Programas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#ifndef Q_OS_WIN
#include <fcntl.h>
#endif

namespace platform {

QString programaVizinho(const QString &nome)
{
    QString caminho = QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome;
#ifdef Q_OS_WIN
    caminho += QStringLiteral(".exe");
#endif
    const QFileInfo programa(caminho);
    return programa.isFile() && programa.isExecutable() ? programa.absoluteFilePath() : QString();
}

bool iniciarDesanexado(const QString &programa, const QStringList &argumentos)
{
#ifndef Q_OS_WIN
    // Every descriptor beyond the standard three is closed in the new program.
    const QStringList abertos =
        QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &nome : abertos) {
        bool ok = false;
        const int fd = nome.toInt(&ok);
        if (!ok || fd <= 2)
            continue;
        const int marcas = ::fcntl(fd, F_GETFD);
        if (marcas >= 0)
            ::fcntl(fd, F_SETFD, marcas | FD_CLOEXEC);
    }
#endif
    return QProcess::startDetached(programa, argumentos);
}

} // namespace platform
