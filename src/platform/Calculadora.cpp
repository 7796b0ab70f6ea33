/*
 * Looks for the desktop calculator by trying the known program names on the PATH in list order,
 * and starts the one found detached. It also builds the notice shown when none is found, from the
 * same list.
 */
#include "platform/Calculadora.h"

#include "platform/Programas.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

QStringList programasCalculadora()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("calc.exe")};
#else
    return {QStringLiteral("galculator"),    QStringLiteral("gnome-calculator"),
            QStringLiteral("kcalc"),         QStringLiteral("mate-calc"),
            QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
#endif
}

QString localizarCalculadora()
{
    for (const QString &programa : programasCalculadora()) {
        const QString caminho = QStandardPaths::findExecutable(programa);
        // The first name found wins, so the order of the list sets the preference.
        if (!caminho.isEmpty())
            return caminho;
    }
    return {};
}

bool abrirCalculadora()
{
    const QString programa = localizarCalculadora();
    return !programa.isEmpty() && iniciarDesanexado(programa);
}

QString AvisoSemCalculadora()
{
    const QStringList programas = programasCalculadora();
    QString texto = QStringLiteral("Nenhuma calculadora foi encontrada neste computador.\r\n"
                                   "O sistema procura o programa %1")
                        .arg(programas.value(0));
    // On Linux the text names the first program and lists the others in parentheses. The single
    // Windows name gets no parentheses.
    if (programas.size() > 1)
        texto += QStringLiteral(" (ou %1)").arg(programas.mid(1).join(QStringLiteral(", ")));
    return texto + QStringLiteral(".\r\nInstale um deles para usar a tecla F2.");
}

} // namespace platform
