#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The desktop calculator that F2 opens: the first known calculator program installed.
QStringList programasCalculadora();
QString localizarCalculadora();
// Starts it detached. No calculator installed is not an error: nothing happens.
bool abrirCalculadora();

} // namespace platform
