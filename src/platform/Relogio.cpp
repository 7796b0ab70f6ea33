/*
 * While a moment is fixed, agora and hoje answer it unchanged on every call; restaurar returns
 * both to the system's local time.
 */
#include "platform/Relogio.h"

#include <optional>

namespace platform {

static std::optional<QDateTime> &momentoFixo()
{
    static std::optional<QDateTime> m;
    return m;
}

QDateTime Relogio::agora()
{
    return momentoFixo() ? *momentoFixo() : QDateTime::currentDateTime();
}

QDate Relogio::hoje()
{
    return agora().date();
}

void Relogio::fixar(const QDateTime &momento)
{
    momentoFixo() = momento;
}

void Relogio::restaurar()
{
    momentoFixo().reset();
}

} // namespace platform
