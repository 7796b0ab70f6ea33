/*
 * Opens the caller's query on the products for the sales price table, each with its group name
 * from TIPOS or "-" when no group matches, sorted by group and name.
 */
#include "data/LogonCadastros.h"
#include "data/ErroDados.h"
#include "data/LeituraRelatorio.h"

namespace data {

void AbrirProdutosTabelaVenda(TLogon &ALogon, Consulta *AQuery, int ACodigoGrupo)
{
    if (!AQuery)
        throw ErroDados(
            QStringLiteral("A consulta de produtos para tabela de venda nao foi informada."));
    prepararLeitura(AQuery, ALogon.NomeConexao());
    AQuery->adicionarLinha(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.UNIDADE, P.REFERENCIA, P.VALOR, P.CLASSE, "
                       "COALESCE(T.NOME, '-') AS CLASSE_NOME FROM PRODUTOS P "
                       "LEFT JOIN TIPOS T ON T.CODIGO = ") +
        ClasseProdutoComoCodigo() + QStringLiteral(" "));
    // A group of 0 or less lists every product. The WHERE line and the CLASSE parameter sit under
    // the same test, so the text never names a parameter that was not set.
    if (ACodigoGrupo > 0)
        AQuery->adicionarLinha(QStringLiteral("WHERE P.CLASSE = :CLASSE "));
    AQuery->adicionarLinha(QStringLiteral("ORDER BY P.CLASSE, P.NOME"));
    if (ACodigoGrupo > 0)
        AQuery->definirParametro(QStringLiteral("CLASSE"), QString::number(ACodigoGrupo));
    AQuery->abrir();
}

} // namespace data
