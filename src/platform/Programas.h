#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// A program of the system installed with the running one (found as CaminhoAuxiliar finds the
// helpers); empty when it is not there.
QString programaVizinho(const QString &nome);

// Starts a program that lives on by itself (calculator, backup application). It inherits none
// of this process's open files: holding the database file open, it would keep the program
// from opening its own database again.
bool iniciarDesanexado(const QString &programa, const QStringList &argumentos = {});

} // namespace platform
