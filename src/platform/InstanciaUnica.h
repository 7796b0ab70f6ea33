#pragma once

#include <QString>

namespace platform {

// Guard against a second running copy. The lock belongs to the process: the operating system
// drops it when the process ends, so a crashed copy never blocks the next start.
class InstanciaUnica
{
public:
    static constexpr const char *NomePadrao = "InstanciaIniciadaGravelo25";

    explicit InstanciaUnica(const QString &nome = QString::fromLatin1(NomePadrao));
    ~InstanciaUnica();
    InstanciaUnica(const InstanciaUnica &) = delete;
    InstanciaUnica &operator=(const InstanciaUnica &) = delete;

    // True when this object now holds the lock; false when another copy holds it.
    bool adquirir();
    bool adquirida() const { return FAdquirida; }

private:
    QString FNome;
    bool FAdquirida = false;
#ifdef Q_OS_WIN
    void *FHandle = nullptr;
#else
    int FDescritor = -1;
#endif
};

} // namespace platform
