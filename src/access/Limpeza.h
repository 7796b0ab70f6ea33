#pragma once

#include "platform/Auxiliares.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace data {
class TLogon;
}

namespace acesso {

// A group of tables the file initialisation empties, in processing order (group 1 first).
struct GrupoLimpeza
{
    QString Rotulo;
    QString Confirmacao;
};
const std::array<GrupoLimpeza, 5> &GruposLimpeza();

// Empties group `AArquivo` (1 to 5) in one transaction: a failing statement leaves every
// table of the group as it was. Any other number raises "Arquivo de limpeza invalido.".
void ExecutarLimpezaArquivo(data::TLogon &logon, int AArquivo);

// "<database name>-<yyyyMMdd-HHmmss>.fbk".
QString NomeCopiaSeguranca(const QString &stringBanco, const QDateTime &quando);
// True for "address:path"; a drive letter ("C:\...") is a local path.
bool BancoNoServidor(const QString &stringBanco);

// Writes a gbak backup of the connected database into `pasta`, named with the clock's date
// and time, and answers its path. The embedded engine lets one process at a time hold a local
// file, so the connection is closed for the copy and opened again. Raises ErroDados when no
// copy could be written (no partial file is left).
QString GravarCopiaSeguranca(data::TLogon &logon, const QString &pasta,
                             const QString &programa = platform::ProgramaGbak());

} // namespace acesso
