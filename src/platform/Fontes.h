#pragma once

#include <QString>

namespace platform {

// Family of the screens' own texts (message box, wait indicator, ribbon).
QString FonteTela();
// Family with Arial's metrics, in which the printed layouts are measured.
QString FonteRelatorio();

} // namespace platform
