#include "platform/Programas.h"

#include "platform/Auxiliares.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#ifndef Q_OS_WIN
#include <fcntl.h>
#endif

namespace platform {

QString programaVizinho(const QString &nome)
{
    // Looked for where the helpers are: beside the executable or in the installed helper folder.
    const QFileInfo programa(CaminhoAuxiliar(nome));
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
