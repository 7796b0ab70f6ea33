#pragma once

#include "data/Consulta.h"
#include "data/Estoque.h"

#include <QString>
#include <QVariant>

namespace data {

// What every read-only operation does to the caller's query first: closes it, ties it to the
// main connection, makes it read-only and clears what the previous statement left in it.
inline void prepararLeitura(Consulta *AQuery, const QString &nomeConexao)
{
    AQuery->fechar();
    AQuery->anexar(nomeConexao);
    AQuery->definirSomenteLeitura(true);
    AQuery->limparTexto();
    AQuery->limparParametros();
}

// A report decides on its sums only after they are brought back to the ledger's scales
// (ArredondarEscala in data/Estoque.h).

// The scale of a report column: quantities (balances, entries, exits, minimum) 3, any other
// number (costs, prices, values) 4.
int EscalaColuna(const QString &coluna);

// A floating-point value of a report row rounded to its column's scale (never -0); any other
// value, and NULL, as it came.
QVariant ValorNaEscala(const QVariant &valor, const QString &coluna);
// The same with the column's scale already known (EscalaColuna), for readers of many rows.
QVariant ValorNaEscala(const QVariant &valor, int escala);

// The same rule inside a statement, for listing conditions decided by the database:
// "ROUND(<expressao>, <escala>)".
QString SomaNaEscala(const QString &expressao, int escala);

// PRODUTOS.CLASSE (text) where it meets an integer group code (TIPOS.CODIGO, a bound group):
// an empty code is no code. Compared as it is, '' cannot be converted and the whole statement
// fails.
inline QString ClasseProdutoComoCodigo()
{
    return QStringLiteral("NULLIF(P.CLASSE, '')");
}

} // namespace data
