/*
 * Reads the Caps, Num and Scroll lock state, on Windows from the toggle bit of GetKeyState and
 * elsewhere from the kernel's LED brightness files.
 */
#include "platform/Teclado.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <QDir>
#include <QFile>

namespace platform {

#ifdef Q_OS_WIN

EstadoTravas LerTravas()
{
    return {(GetKeyState(VK_CAPITAL) & 1) != 0, (GetKeyState(VK_NUMLOCK) & 1) != 0,
            (GetKeyState(VK_SCROLL) & 1) != 0};
}

#else

// Keyboard LEDs the kernel exposes; absent on machines without a local keyboard.
static std::optional<bool> led(const QString &sufixo)
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    std::optional<bool> aceso;
    for (const QString &nome :
         leds.entryList({QStringLiteral("*::") + sufixo}, QDir::Dirs | QDir::System)) {
        QFile brilho(leds.filePath(nome) + QStringLiteral("/brightness"));
        if (brilho.open(QIODevice::ReadOnly))
            aceso = aceso.value_or(false) || brilho.readAll().trimmed().toInt() > 0;
    }
    return aceso;
}

EstadoTravas LerTravas()
{
    return {led(QStringLiteral("capslock")), led(QStringLiteral("numlock")),
            led(QStringLiteral("scrolllock"))};
}

#endif

} // namespace platform
