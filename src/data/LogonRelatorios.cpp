#include "data/ConsultaSomasLedger.h"
#include "data/ErroDados.h"
#include "data/LeituraRelatorio.h"
#include "data/Logon.h"

namespace data {

namespace {

void verificarPeriodo(const QDate &inicio, const QDate &fim)
{
    if (inicio > fim)
        throw ErroDados(QStringLiteral("A data inicial nao pode ser maior que a data final."));
}

const QString quantidadeMovimento =
    QStringLiteral("(CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END - "
                   "CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END)");
const QString somaAnterior = QStringLiteral("SUM(CASE WHEN E.DATA < :DATA_INICIAL THEN ") +
                             quantidadeMovimento + QStringLiteral(" ELSE 0 END)");
const QString somaEntradas =
    QStringLiteral("SUM(CASE WHEN E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL THEN "
                   "CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END ELSE 0 END)");
const QString somaSaidas =
    QStringLiteral("SUM(CASE WHEN E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL THEN "
                   "CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END ELSE 0 END)");

} // namespace

void TLogon::AbrirEmpresaRelatorio(Consulta *AQuery)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta da empresa nao foi informada."));
    prepararLeitura(AQuery, FNomeConexao);
    AQuery->adicionarLinha(QStringLiteral(
        "SELECT FIRST 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL FROM EMPRESA"));
    AQuery->abrir();
}

void TLogon::AbrirGruposBalancete(Consulta *AQuery)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta de grupos nao foi informada."));
    prepararLeitura(AQuery, FNomeConexao);
    AQuery->adicionarLinha(QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY NOME, CODIGO"));
    AQuery->abrir();
}

void TLogon::AbrirGruposListagemGeral(Consulta *AQuery)
{
    AbrirGruposBalancete(AQuery);
}

void TLogon::AbrirBalanceteMensal(Consulta *AQuery, const QDateTime &ADataInicial,
                                  const QDateTime &ADataFinal, int ACodigoGrupo)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta do balancete nao foi informada."));
    const QDate inicio = ADataInicial.date();
    const QDate fim = ADataFinal.date();
    verificarPeriodo(inicio, fim);
    prepararLeitura(AQuery, FNomeConexao);
    // The ledger is summed by code first, in one pass (ConsultaSomasLedger.h); rows after the
    // end of the period add nothing to any of the three sums.
    AQuery->adicionarLinha(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.CLASSE, P.FORNECEDOR, P.UNIDADE, P.VALOR, "
                       "P.CUSTO, T.NOME AS GRUPO_NOME, SUM(S.ESTOQUE) AS ESTOQUE, "
                       "SUM(S.ENTRADA) AS ENTRADA, SUM(S.SAIDA) AS SAIDA FROM PRODUTOS P JOIN ") +
        TabelaSomasLedger({{QStringLiteral("ESTOQUE"), somaAnterior},
                           {QStringLiteral("ENTRADA"), somaEntradas},
                           {QStringLiteral("SAIDA"), somaSaidas}},
                          QStringLiteral("E.DATA <= :DATA_FINAL")) +
        QStringLiteral(" ON S.CODIGO = P.CODIGO LEFT JOIN TIPOS T ON T.CODIGO = P.CLASSE "));
    if (ACodigoGrupo > 0)
        AQuery->adicionarLinha(QStringLiteral("WHERE P.CLASSE = :CLASSE "));
    AQuery->adicionarLinha(QStringLiteral("GROUP BY P.CODIGO, P.NOME, P.CLASSE, P.FORNECEDOR, "
                                          "P.UNIDADE, P.VALOR, P.CUSTO, T.NOME "));
    AQuery->adicionarLinha(QStringLiteral("HAVING (SUM(S.ESTOQUE) <> 0 OR SUM(S.ENTRADA) <> 0 OR "
                                          "SUM(S.SAIDA) <> 0) "));
    AQuery->adicionarLinha(QStringLiteral("ORDER BY P.CLASSE, P.NOME, P.CODIGO"));
    AQuery->definirParametro(QStringLiteral("DATA_INICIAL"), inicio);
    AQuery->definirParametro(QStringLiteral("DATA_FINAL"), fim);
    if (ACodigoGrupo > 0)
        AQuery->definirParametro(QStringLiteral("CLASSE"), QString::number(ACodigoGrupo));
    AQuery->abrir();
}

Consulta &TLogon::AbrirLogsRelatorio(int AOpcao)
{
    const QString texto =
        AOpcao == 0   ? QStringLiteral("select first 100 * from logs order by id desc")
        : AOpcao == 1 ? QStringLiteral("select first 200 * from logs order by id desc")
                      : QStringLiteral("select * from logs order by id desc");
    return ExecutarSQL(QStringLiteral("pesquisa"), texto, QStringLiteral("open"));
}

} // namespace data
