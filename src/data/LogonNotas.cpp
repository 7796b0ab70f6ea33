/*
 * Opens the read-only queries the incoming invoice uses to import a purchase order: the order's
 * header from COMPRAS and its items from COMPPED with each product's name. Both go through a local
 * preparar that always marks the query read-only.
 */
#include "data/LogonNotas.h"

#include "data/ErroDados.h"
#include "data/Logon.h"

namespace data {

namespace {

Consulta &preparar(TLogon &logon, Consulta *AQuery, const char *faltando)
{
    // A null query is refused with the caller's message before the query is touched.
    if (!AQuery)
        throw ErroDados(QString::fromUtf8(faltando));
    AQuery->fechar();
    AQuery->anexar(logon.NomeConexao());
    AQuery->limparParametros();
    AQuery->definirSomenteLeitura(true);
    return *AQuery;
}

} // namespace

void AbrirCompraNFEntrada(TLogon &ALogon, Consulta *AQuery, int ACodigo)
{
    Consulta &q = preparar(ALogon, AQuery, "A consulta da compra nao foi informada.");
    q.definirTexto(QStringLiteral("SELECT FIRST 1 CODIGO, FORNE, APLICACAO, PAGAMENTO FROM COMPRAS "
                                  "WHERE CODIGO = :CODIGO"));
    q.definirParametro(QStringLiteral("CODIGO"), ACodigo);
    q.abrir();
}

void AbrirItensCompraNFEntrada(TLogon &ALogon, Consulta *AQuery, int ACodigoPedido)
{
    Consulta &q = preparar(ALogon, AQuery, "A consulta dos itens da compra nao foi informada.");
    // The LEFT JOIN keeps an item whose product row is missing, with NOME as NULL.
    q.definirTexto(QStringLiteral(
        "SELECT C.CODIGO, C.QUANT, C.CUSTO, C.IPI, P.NOME FROM COMPPED C "
        "LEFT JOIN PRODUTOS P ON P.CODIGO = C.CODIGO WHERE C.CODPED = :CODPED ORDER BY C.CODIGO"));
    q.definirParametro(QStringLiteral("CODPED"), ACodigoPedido);
    q.abrir();
}

} // namespace data
