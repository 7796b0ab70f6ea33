#pragma once

#include <QString>

#include <functional>

namespace acesso {

// Each line gbak prints while it works: the program shows it as progress.
using ProgressoCopia = std::function<void(const QString &linha)>;

// gbak -b of a database string (a file path, or "address:path" on a server) into `destino`,
// which only its owner may read. gbak writes under a temporary name beside it; the file is read
// back, its SHA-256 written to ArquivoVerificacao(destino), and only then renamed over
// `destino`. Raises ErroDados with gbak's own words when no copy could be written; an earlier
// backup of that name is then left as it was, and no partial file is left. A destination that
// is a database is refused.
void CopiarBanco(const QString &stringBanco, const QString &destino, const QString &programa,
                 const ProgressoCopia &progresso = {});

// The small file beside a backup that holds its SHA-256 ("NAME.fbk.sha256", in the layout
// sha256sum reads).
QString ArquivoVerificacao(const QString &copia);

// Empty when the backup is whole and unchanged since it was written; else what is wrong
// (no check file, a sum that does not match).
QString VerificarCopiaSeguranca(const QString &copia);

// What a restored database must hold before it takes the place of the current one: the tables
// of the system answer, and the user who restores is one of its master users. Answers an empty
// text, or what is wrong.
QString VerificarBancoRestaurado(const QString &caminho, const QString &usuario,
                                 const QString &senha);

struct ResultadoRestauracao
{
    QString CopiaAnterior; // where the database that was replaced was kept
};

// Puts the backup `copia` in the place of the local database file `caminhoBanco`:
//  0. the backup is checked against its SHA-256 (VerificarCopiaSeguranca);
//  1. the current file is kept first (a gbak copy in `pastaCopias`, or the file itself when
//     gbak cannot read it because it is damaged);
//  2. the backup is restored into a new file beside it;
//  3. that file is opened and checked (VerificarBancoRestaurado);
//  4. only then it replaces the current file, keeping its permissions.
// Any failure leaves the current file as it was and raises ErroDados.
ResultadoRestauracao RestaurarBanco(const QString &copia, const QString &caminhoBanco,
                                    const QString &pastaCopias, const QString &usuario,
                                    const QString &senha, const QString &programa,
                                    const ProgressoCopia &progresso = {});

} // namespace acesso
