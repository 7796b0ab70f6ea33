#include "platform/Calculadora.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

QStringList programasCalculadora()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("calc.exe")};
#else
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
#endif
}

QString localizarCalculadora()
{
    for (const QString &programa : programasCalculadora()) {
        const QString caminho = QStandardPaths::findExecutable(programa);
        if (!caminho.isEmpty())
            return caminho;
    }
    return {};
}

bool abrirCalculadora()
{
    const QString programa = localizarCalculadora();
    return !programa.isEmpty() && QProcess::startDetached(programa, {});
}

} // namespace platform
