#pragma once

#include <QString>

namespace platform {

// A program of the system installed beside the running one; empty when it is not there.
QString programaVizinho(const QString &nome);

} // namespace platform
