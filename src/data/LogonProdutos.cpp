/*
 * Runs the product search: a case-insensitive "contains" match on code or name, capped at a row
 * limit, into the caller's read-only query, ordered by the searched column.
 */
#include "data/LogonProdutos.h"
#include "data/ErroDados.h"

namespace data {

void PesquisarProdutosLocalizacao(TLogon &ALogon, Consulta *AQuery, const QString &AFiltro,
                                  bool APesquisarPorCodigo, int ALimite)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta de produtos nao foi informada."));
    const QString filtro = AFiltro.toUpper().trimmed();
    // Zero or a negative limit falls back to 25 rows.
    const int limite = ALimite > 0 ? ALimite : 25;
    AQuery->fechar();
    AQuery->anexar(ALogon.NomeConexao());
    AQuery->definirSomenteLeitura(true);
    AQuery->limparParametros();
    AQuery->limparTexto();
    // FIRST takes the limit as text; it comes from an int, so only digits reach the statement.
    AQuery->adicionarLinha(QStringLiteral("SELECT FIRST ") + QString::number(limite) +
                           QStringLiteral(" CODIGO, NOME, VALOR "));
    AQuery->adicionarLinha(QStringLiteral("FROM PRODUTOS "));
    // An empty or all-blank filter adds no WHERE, listing the first products in order.
    if (!filtro.isEmpty()) {
        AQuery->adicionarLinha(APesquisarPorCodigo
                                   ? QStringLiteral("WHERE UPPER(CODIGO) LIKE :FILTRO ")
                                   : QStringLiteral("WHERE UPPER(NOME) LIKE :FILTRO "));
        // The filter is upper-cased, trimmed and wrapped in %: "ab " becomes "%AB%"; a % or _
        // typed in it keeps its LIKE meaning.
        AQuery->definirParametro(QStringLiteral("FILTRO"),
                                 QLatin1Char('%') + filtro + QLatin1Char('%'));
    }
    AQuery->adicionarLinha(APesquisarPorCodigo ? QStringLiteral("ORDER BY CODIGO")
                                               : QStringLiteral("ORDER BY NOME"));
    AQuery->abrir();
}

} // namespace data
