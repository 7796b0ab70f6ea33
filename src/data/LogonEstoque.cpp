#include "data/LogonEstoque.h"
#include "data/ConsultaSomasLedger.h"
#include "data/ErroDados.h"
#include "data/LeituraRelatorio.h"
#include "platform/Relogio.h"

namespace data {

namespace {

const QString somaMovimento =
    QStringLiteral("SUM(CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END - "
                   "CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END)");

void exigirConsulta(const Consulta *AQuery, const char *faltando)
{
    if (!AQuery)
        throw ErroDados(QString::fromUtf8(faltando));
}

} // namespace

void AbrirInventarioEstoque(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataReferencia,
                            int ACodigoGrupo)
{
    exigirConsulta(AQuery, "A consulta de inventario nao foi informada.");
    prepararLeitura(AQuery, ALogon.NomeConexao());
    // Ledger summed by code in one pass, with every product (ConsultaSomasLedger.h); a product
    // without rows gets the 0 its one NULL row gave in a left join to the ledger.
    AQuery->adicionarLinha(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, P.MEDIO, P.CUSTO, P.VALOR, "
                       "COALESCE(SUM(S.ESTGERAL), 0) AS ESTGERAL FROM PRODUTOS P JOIN ") +
        TabelaSomasLedger({{QStringLiteral("ESTGERAL"), somaMovimento}},
                          QStringLiteral("E.DATA <= :DATA_REFERENCIA"), true) +
        QStringLiteral(" ON S.CODIGO = P.CODIGO "));
    if (ACodigoGrupo > 0)
        AQuery->adicionarLinha(QStringLiteral("WHERE P.CLASSE = :CLASSE "));
    AQuery->adicionarLinha(QStringLiteral(
        "GROUP BY P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, P.MEDIO, P.CUSTO, P.VALOR "));
    AQuery->adicionarLinha(QStringLiteral("ORDER BY P.CLASSE, P.NOME, P.CODIGO"));
    AQuery->definirParametro(QStringLiteral("DATA_REFERENCIA"), ADataReferencia.date());
    if (ACodigoGrupo > 0)
        AQuery->definirParametro(QStringLiteral("CLASSE"), QString::number(ACodigoGrupo));
    AQuery->abrir();
}

void AbrirProdutosContagemEstoque(TLogon &ALogon, Consulta *AQuery, int ACodigoGrupo,
                                  bool ASomenteComSaldo, bool AOrdenarPorCodigo)
{
    exigirConsulta(AQuery, "A consulta de produtos para contagem nao foi informada.");
    prepararLeitura(AQuery, ALogon.NomeConexao());
    // The count shows the balance every other screen shows: the ledger from 1901 to today.
    const QString saldo = QStringLiteral("COALESCE(SUM(S.ESTOQUE), 0)");
    AQuery->adicionarLinha(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.FORNECEDOR, P.UNIDADE, P.LOCACAO, P.CLASSE, ") +
        saldo +
        QStringLiteral(" AS ESTOQUE, P.MINIMO, P.REFERENCIA, P.COR, P.NUMERO FROM PRODUTOS P "
                       "JOIN ") +
        TabelaSomasLedger({{QStringLiteral("ESTOQUE"), somaMovimento}},
                          QStringLiteral("E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL"), true) +
        QStringLiteral(" ON S.CODIGO = P.CODIGO WHERE 1 = 1 "));
    if (ACodigoGrupo > 0)
        AQuery->adicionarLinha(QStringLiteral("AND P.CLASSE = :CLASSE "));
    AQuery->adicionarLinha(
        QStringLiteral("GROUP BY P.ID, P.CODIGO, P.NOME, P.FORNECEDOR, P.UNIDADE, P.LOCACAO, "
                       "P.CLASSE, P.MINIMO, P.REFERENCIA, P.COR, P.NUMERO "));
    if (ASomenteComSaldo)
        AQuery->adicionarLinha(QStringLiteral("HAVING ") + SomaNaEscala(saldo, EscalaQuantidade) +
                               QStringLiteral(" <> 0 "));
    AQuery->adicionarLinha(AOrdenarPorCodigo
                               ? QStringLiteral("ORDER BY P.CLASSE, P.CODIGO")
                               : QStringLiteral("ORDER BY P.CLASSE, P.NOME, P.CODIGO"));
    AQuery->definirParametro(QStringLiteral("DATA_INICIAL"), QDate(1901, 1, 1));
    AQuery->definirParametro(QStringLiteral("DATA_FINAL"), platform::Relogio::hoje());
    if (ACodigoGrupo > 0)
        AQuery->definirParametro(QStringLiteral("CLASSE"), QString::number(ACodigoGrupo));
    AQuery->abrir();
}

} // namespace data
