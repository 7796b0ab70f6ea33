#pragma once

#include <QString>

namespace data {

// True when the engine refused a database file because of its contents (empty, cut short,
// not a database at all, corrupt pages), not because it is missing, locked or forbidden.
bool ErroDeArquivoDanificado(const QString &erroDoBanco);
// What the user is told about such a file: where it is and that a backup can be restored.
QString MensagemBancoDanificado(const QString &caminho);

} // namespace data
