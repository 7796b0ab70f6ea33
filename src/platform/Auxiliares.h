#pragma once

#include <QString>

#include <functional>

class QObject;

namespace platform {

// Helper programs shipped with this one (the wait indicator). They sit beside the executable in
// the build tree and in the installed helper folder after an install.
QString CaminhoAuxiliar(const QString &nome);
// A folder searched first; tests name the build's own, since they run from another folder.
void DefinirPastaAuxiliares(const QString &pasta);

// Firebird's backup tool: from the PATH, else where Debian installs it.
QString ProgramaGbak();

// In a helper process: calls `aoFechar` in `contexto`'s thread once the program that started it
// closes the helper's standard input (or dies).
void AoFecharEntradaPadrao(QObject *contexto, std::function<void()> aoFechar);

} // namespace platform
