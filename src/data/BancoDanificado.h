#pragma once

#include <QString>

#include <vector>

namespace data {

// True when the engine's error codes (the status vector of a failed open, in order) say it
// refused the database file because of its contents: empty, cut short, not a database at all,
// another on-disk structure, corrupt or unreadable pages. Not when the file is missing, locked
// or forbidden. Codes, not texts: a server may answer in any language.
bool CodigosDeArquivoDanificado(const std::vector<long> &codigos);
// What the user is told about such a file: where it is and that a backup can be restored.
QString MensagemBancoDanificado(const QString &caminho);

} // namespace data
