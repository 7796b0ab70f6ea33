/*
 * Lets only one copy per name run: adquirir takes a named Windows mutex or, elsewhere, an
 * exclusive flock on a per-user file, and the destructor lets it go. Once it succeeds, further
 * calls answer true without acquiring again.
 */
#include "platform/InstanciaUnica.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform {

InstanciaUnica::InstanciaUnica(const QString &nome) : FNome(nome) {}

#ifdef Q_OS_WIN

bool InstanciaUnica::adquirir()
{
    if (FAdquirida)
        return true;
    FHandle = CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(FNome.utf16()));
    if (!FHandle)
        return false;
    const DWORD r = WaitForSingleObject(FHandle, 0);
    // The zero timeout means no waiting; WAIT_ABANDONED means an earlier holder ended without
    // releasing, and this object now owns the mutex.
    FAdquirida = (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED);
    return FAdquirida;
}

InstanciaUnica::~InstanciaUnica()
{
    if (FHandle) {
        if (FAdquirida)
            ReleaseMutex(FHandle);
        CloseHandle(FHandle);
    }
}

#else

bool InstanciaUnica::adquirir()
{
    if (FAdquirida)
        return true;
    // One lock per user, like a mutex of one Windows logon.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    // A name X for user 1000 gives X-1000.lock in that folder.
    const QString arquivo = pasta + QLatin1Char('/') + FNome + QLatin1Char('-') +
                            QString::number(getuid()) + QStringLiteral(".lock");
    FDescritor = ::open(QFile::encodeName(arquivo).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (FDescritor < 0)
        return false;
    // LOCK_NB fails at once when another copy holds the lock, and the descriptor is closed so a
    // failed attempt leaves nothing open.
    if (::flock(FDescritor, LOCK_EX | LOCK_NB) != 0) {
        ::close(FDescritor);
        FDescritor = -1;
        return false;
    }
    FAdquirida = true;
    return true;
}

InstanciaUnica::~InstanciaUnica()
{
    if (FDescritor >= 0)
        ::close(FDescritor); // closing drops the lock
}

#endif

} // namespace platform
