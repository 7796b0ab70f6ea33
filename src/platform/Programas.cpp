#include "platform/Programas.h"

#include <QCoreApplication>
#include <QFileInfo>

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

} // namespace platform
