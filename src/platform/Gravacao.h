#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// True when the file begins with the header page of a Firebird database, whatever its on-disk
// structure version: such a file is never an output of the program.
bool EhBancoFirebird(const QString &caminho);

// The file a write to `caminho` lands on: symbolic links followed (the target may not exist
// yet, and a link to a missing file still names it).
QString DestinoReal(const QString &caminho);

// Why the program must not write `caminho`, in the user's words, or an empty text: a
// database file (the one in use or any other), a folder. Reads only; opens nothing to write.
QString RecusaDestino(const QString &caminho);

// Writes `conteudo` as the whole new content of `caminho`. A regular file is written into a
// temporary file in the same folder, flushed to disk and only then renamed over the target
// (a link is followed and its target replaced), so a failure leaves the earlier file as it
// was. A device or pipe is written in place. False with the reason in `erro` (Portuguese,
// naming the file) on any failure or refusal (RecusaDestino).
bool GravarArquivo(const QString &caminho, const QByteArray &conteudo, QString *erro = nullptr);

// The sentence of a failed write of `caminho` for the error number the system gave.
QString MensagemFalhaGravacao(const QString &caminho, int numeroErro);

} // namespace platform
