#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The desktop calculator that F2 opens: the first known calculator program installed. The
// first of the list is the one the install script brings.
QStringList programasCalculadora();
QString localizarCalculadora();
// Starts it detached; false when none is installed or it could not start.
bool abrirCalculadora();
// What the user is told when F2 finds no calculator: which programs are looked for.
QString AvisoSemCalculadora();

} // namespace platform
