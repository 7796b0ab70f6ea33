#include "platform/Fontes.h"

namespace platform {

// Elsewhere than Windows these are the families the install script brings.
QString FonteTela()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Segoe UI");
#else
    return QStringLiteral("DejaVu Sans");
#endif
}

QString FonteRelatorio()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Arial");
#else
    return QStringLiteral("Liberation Sans");
#endif
}

} // namespace platform
