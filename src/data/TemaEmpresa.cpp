/*
 * Reads and writes the four theme colour columns of the company table, as text. Reading takes one
 * row, or nullopt when the table is empty. Writing runs a single UPDATE with no WHERE, so it sets
 * every row of the table, inside the transaction ExecutarEmTransacao runs.
 */
#include "data/TemaEmpresa.h"

#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Transacao.h"

namespace data {

std::optional<TemaGravado> LerTemaEmpresa(TLogon &logon)
{
    const Consulta c = logon.Consultar(
        QStringLiteral("SELECT FIRST 1 CORBORDA, CORFUNDO, CORTITULO, CORMENU FROM EMPRESA"));
    if (c.vazia())
        return std::nullopt;
    return TemaGravado{c.texto(QStringLiteral("CORBORDA")), c.texto(QStringLiteral("CORFUNDO")),
                       c.texto(QStringLiteral("CORTITULO")), c.texto(QStringLiteral("CORMENU"))};
}

void GravarTemaEmpresa(TLogon &logon, const TemaGravado &tema)
{
    // Checked first so that a transaction another operation left open is reported here, not mixed
    // with this save.
    if (logon.EmTransacao())
        throw ErroDados(QStringLiteral(
            "Existe outra operação em andamento. Finalize-a antes de salvar o tema."));
    ExecutarEmTransacao(logon, [&] {
        logon.Executar(QStringLiteral("UPDATE EMPRESA SET CORBORDA = :CORBORDA, CORFUNDO = "
                                      ":CORFUNDO, CORTITULO = :CORTITULO, CORMENU = :CORMENU"),
                       {{QStringLiteral("CORBORDA"), tema.CorBorda},
                        {QStringLiteral("CORFUNDO"), tema.CorFundo},
                        {QStringLiteral("CORTITULO"), tema.CorTitulo},
                        {QStringLiteral("CORMENU"), tema.CorMenu}});
    });
}

} // namespace data
