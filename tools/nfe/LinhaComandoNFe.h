#pragma once

#include <QStringList>

class QTextStream;

// `mirtelo-nfe importar --banco ARQUIVO.FDB [--simular] NOTA.xml...`: books each NF-e file that
// needs no decision, as the "Importar NF-e" screen would, each invoice in one transaction.
namespace nfe::cli {

// Exit codes scripts can rely on. With several files the status is the most serious of them:
// a failure, then a refusal, then a decision.
enum Saida : int {
    Ok = 0,       // every invoice booked (with --simular: would be booked; nothing written)
    Falha = 1,    // the database could not be opened or a booking failed; nothing of it written
    Uso = 2,      // bad usage: unknown command or option, no database, no file, file not found
    Recusada = 3, // not an NF-e, cancelled or denied, wrong key, not this company, already
                  // booked, unknown supplier
    Decidir = 4,  // a line has no product yet (decide it on the screen); nothing booked
};

// Runs the program over its arguments (without the program's name): one summary line per
// invoice on `saida`, one line per problem on `erros`.
int Executar(const QStringList &argumentos, QTextStream &saida, QTextStream &erros);

QString TextoAjuda();

} // namespace nfe::cli
