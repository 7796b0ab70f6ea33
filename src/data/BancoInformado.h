#pragma once

#include <QString>

namespace data {

class TLogon;

// Connects the command-line programs to the database named on their command line: a file
// path (embedded engine) or "server:path" (the server's password from the settings). A path
// without a host part must be an existing file: the embedded engine would otherwise answer
// with a message about the file system that says little. False with the reason in `erro`.
bool ConectarBancoInformado(TLogon &logon, const QString &banco, QString *erro);

} // namespace data
