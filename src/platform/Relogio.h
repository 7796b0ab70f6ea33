#pragma once

#include <QDate>
#include <QDateTime>

namespace platform {

// "Today" and "now" for the whole program; tests fix them.
class Relogio
{
public:
    static QDateTime agora();
    static QDate hoje();
    static void fixar(const QDateTime &momento);
    static void restaurar();
};

} // namespace platform
