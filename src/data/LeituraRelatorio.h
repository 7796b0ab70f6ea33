#pragma once

#include "data/Consulta.h"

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

} // namespace data
