/*
 * Builds and opens the current-stock report query: every product whose entries minus exits is not
 * zero, with its unit value, line total, group name and supplier name, optionally for a single
 * group. The per-code sums come from a table joined as S. That table is built from the monthly
 * totals when the database has them ready, or from the ledger otherwise. Its parameters are bound
 * only after the statement text is complete.
 */
#include "reports/DadosEstoqueAtual.h"

#include "data/ConsultaSomasLedger.h"
#include "data/ErroDados.h"
#include "data/LeituraRelatorio.h"
#include "data/Logon.h"
#include "data/TotaisMensais.h"

namespace relatorios {

void AbrirEstoqueAtual(data::TLogon &logon, data::Consulta *AQuery, int ACodigoGrupo,
                       BaseEstoqueAtual ABase)
{
    // A null query raises ErroDados before anything is prepared.
    if (!AQuery)
        throw data::ErroDados(QStringLiteral("A consulta de produtos não foi informada."));
    // Only the program's two column names ever reach the statement text.
    const QString valor =
        ABase == BaseEstoqueAtual::Venda ? QStringLiteral("P.VALOR") : QStringLiteral("P.CUSTO");
    // The sums per code first: every month of the monthly totals (rows of any date), or the
    // ledger in one pass when the database has no totals (TotaisMensais.h).
    const QString saldo = QStringLiteral("(SUM(S.ENTRADA) - SUM(S.SAIDA))");
    // Either branch yields sums named ENTRADA and SAIDA. The ledger branch turns null quantities
    // into 0, so a missing side does not make the sum null, and it brings no parameters.
    const data::TabelaSomas somas =
        data::TotaisMensaisProntos(logon)
            ? data::TabelaSomasPorMes(
                  {{QStringLiteral("ENTRADA"), data::QuantidadeLedger::Entrada, {}, {}},
                   {QStringLiteral("SAIDA"), data::QuantidadeLedger::Saida, {}, {}}})
            : data::TabelaSomas{
                  data::TabelaSomasLedger(
                      {{QStringLiteral("ENTRADA"),
                        QStringLiteral(
                            "SUM(CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END)")},
                       {QStringLiteral("SAIDA"),
                        QStringLiteral("SUM(CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END)")}}),
                  {}};
    data::prepararLeitura(AQuery, logon.NomeConexao());
    // saldo appears in the select, the line total and the HAVING clause; for example, 12.5 units
    // at a value of 4.00 give a TOTAL_ITEM of 50.00.
    AQuery->adicionarLinha(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.CLASSE, ") + saldo +
        QStringLiteral(" AS ESTGERAL, ") + valor + QStringLiteral(" AS VALOR_UNITARIO, (") + saldo +
        QStringLiteral(" * ") + valor +
        QStringLiteral(") AS TOTAL_ITEM, T.NOME AS GRUPO_NOME, F.NOME AS FORNECEDOR_NOME "
                       "FROM PRODUTOS P JOIN ") +
        somas.Texto + QStringLiteral(" ON S.CODIGO = P.CODIGO LEFT JOIN TIPOS T ON T.CODIGO = ") +
        data::ClasseProdutoComoCodigo() +
        QStringLiteral(" LEFT JOIN FORNECEDOR F ON F.CODIGO = P.FORNECEDOR "));
    // A group code of 0 or below leaves the filter out and lists every group. The code itself is
    // bound as a parameter, not written into the text.
    if (ACodigoGrupo > 0)
        AQuery->adicionarLinha(QStringLiteral("WHERE ") + data::ClasseProdutoComoCodigo() +
                               QStringLiteral(" = :CLASSE "));
    // Every non-aggregated column of the select is grouped, including whichever value column was
    // chosen.
    AQuery->adicionarLinha(QStringLiteral("GROUP BY P.CODIGO, P.NOME, P.CLASSE, ") + valor +
                           QStringLiteral(", T.NOME, F.NOME "));
    // The balance is compared after SomaNaEscala brings it to the quantity scale, so a balance
    // that is zero at that scale is left out.
    AQuery->adicionarLinha(QStringLiteral("HAVING ") +
                           data::SomaNaEscala(saldo, data::EscalaQuantidade) +
                           QStringLiteral(" <> 0 "));
    AQuery->adicionarLinha(QStringLiteral("ORDER BY T.NOME, P.CLASSE, P.NOME, P.CODIGO"));
    // Bound only after the whole text is added, so every placeholder the statement uses already
    // exists.
    for (auto i = somas.Parametros.begin(); i != somas.Parametros.end(); ++i)
        AQuery->definirParametro(i.key(), i.value());
    if (ACodigoGrupo > 0)
        AQuery->definirParametro(QStringLiteral("CLASSE"), ACodigoGrupo);
    AQuery->abrir();
}

} // namespace relatorios
