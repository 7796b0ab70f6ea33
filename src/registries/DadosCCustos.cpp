/*
 * Reads one cost centre from GENERO by its ID. Returns the first row of the query, or nullopt when
 * no row matches.
 */
#include "registries/DadosCCustos.h"

#include "data/Logon.h"

namespace registros {

std::optional<QSqlRecord> CarregarCentroCusto(data::TLogon &logon, int id)
{
    const data::Consulta c =
        logon.Consultar(QStringLiteral("SELECT ID, CODIGO, GENERO FROM GENERO WHERE ID = :ID"),
                        {{QStringLiteral("ID"), id}});
    if (c.vazia())
        return std::nullopt;
    return c.linhas().front();
}

} // namespace registros
