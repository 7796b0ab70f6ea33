/*
 * Checks each ledger report against a reference SQL statement over the same database. Each
 * compararX binds the period, day or filter parameters, runs the reference statement with
 * TLogon::Consultar, opens the report into a data::Consulta with the matching data::AbrirX call,
 * and hands both to compararLinhas along with the numeric columns to check and a label naming the
 * case. The reference statements share the fragments from somasDoPeriodoDiretas and
 * movimentoDireto. A group or supplier of 0 or less adds no filter and binds no parameter for it.
 * compararTodos runs every check over one period without filters.
 */
#pragma once

// The ledger reports written as plain joins of products and ledger rows: the statements the
// reports' rows must always equal, whatever the reports read to get there.

#include "data/Logon.h"
#include "data/LogonEstoque.h"
#include "data/LogonRelatorios.h"
#include "platform/Relogio.h"
#include "support/CompararLinhas.h"

#include <QDate>

#include <string>

// The opening balance, entries and exits of :DATA_INICIAL..:DATA_FINAL over the ledger rows E,
// as the plain statements of both balances sum them.
struct SomasDiretas
{
    // Each field is an SQL fragment, not a value: a SUM over the alias E that needs :DATA_INICIAL
    // and :DATA_FINAL bound wherever it is used.
    QString estoque, entrada, saida;
};
// A NULL ENTRADA or SAIDA counts as 0 through CASE. Only rows before the start count toward the
// opening balance, and only rows within the inclusive range toward entries and exits. Example:
// with 5 in on 01/02 and 2 out on 05/03, and a period of 01/03..20/03, the fragments give ESTOQUE
// 5, ENTRADA 0 and SAIDA 2.
inline SomasDiretas somasDoPeriodoDiretas()
{
    // The net movement of one row, entrada minus saida.
    const QString q = QStringLiteral("(CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END - "
                                     "CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END)");
    return {QStringLiteral("SUM(CASE WHEN E.DATA < :DATA_INICIAL THEN ") + q +
                QStringLiteral(" ELSE 0 END)"),
            QStringLiteral("SUM(CASE WHEN E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL THEN "
                           "CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END ELSE 0 END)"),
            QStringLiteral("SUM(CASE WHEN E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL THEN "
                           "CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END ELSE 0 END)")};
}

// The monthly balance written as a plain join of products and ledger rows: the statement the
// report's rows must always equal.
inline QString balanceteDireto(bool comGrupo)
{
    // The three fragments appear twice each, in the select list and in HAVING, since the statement
    // repeats them rather than referring to the column aliases.
    const auto [s0, s1, s2] = somasDoPeriodoDiretas();
    // The inner join to ESTFIC means a product with no ledger rows never appears. HAVING drops a
    // product whose three sums are all zero. TIPOS is left-joined, so a class with no TIPOS row
    // still keeps its product, with a NULL GRUPO_NOME. When comGrupo is set, the caller must bind
    // :CLASSE.
    return QStringLiteral(
               "SELECT P.CODIGO, P.NOME, P.CLASSE, P.FORNECEDOR, P.UNIDADE, P.VALOR, P.CUSTO, "
               "T.NOME AS GRUPO_NOME, ") +
           s0 + QStringLiteral(" AS ESTOQUE, ") + s1 + QStringLiteral(" AS ENTRADA, ") + s2 +
           QStringLiteral(" AS SAIDA FROM PRODUTOS P JOIN ESTFIC E ON E.CODIGO = P.CODIGO "
                          "LEFT JOIN TIPOS T ON T.CODIGO = P.CLASSE ") +
           (comGrupo ? QStringLiteral("WHERE P.CLASSE = :CLASSE ") : QString()) +
           QStringLiteral("GROUP BY P.CODIGO, P.NOME, P.CLASSE, P.FORNECEDOR, P.UNIDADE, P.VALOR, "
                          "P.CUSTO, T.NOME ") +
           QStringLiteral("HAVING (") + s0 + QStringLiteral(" <> 0 OR ") + s1 +
           QStringLiteral(" <> 0 OR ") + s2 +
           QStringLiteral(" <> 0) ORDER BY P.CLASSE, P.NOME, P.CODIGO");
}

// The balance by supplier written the same way.
inline QString porFornecedorDireto(bool comFornecedor)
{
    // The same fragments, filled in the same way as in balanceteDireto.
    const auto [s0, s1, s2] = somasDoPeriodoDiretas();
    // FORNECEDOR is left-joined, so a product whose supplier has no row keeps its line with a NULL
    // NOMEFORNE. When comFornecedor is set, the caller must bind :FORNECEDOR.
    return QStringLiteral("SELECT P.CODIGO, P.NOME, P.FORNECEDOR, P.REFERENCIA, P.CUSTO, "
                          "F.NOME AS NOMEFORNE, ") +
           s0 + QStringLiteral(" AS ESTOQUE, ") + s1 + QStringLiteral(" AS ENTRADA, ") + s2 +
           QStringLiteral(" AS SAIDA FROM PRODUTOS P JOIN ESTFIC E ON E.CODIGO = P.CODIGO "
                          "LEFT JOIN FORNECEDOR F ON F.CODIGO = P.FORNECEDOR ") +
           (comFornecedor ? QStringLiteral("WHERE P.FORNECEDOR = :FORNECEDOR ") : QString()) +
           QStringLiteral("GROUP BY P.CODIGO, P.NOME, P.FORNECEDOR, P.REFERENCIA, P.CUSTO, "
                          "F.NOME ") +
           QStringLiteral("HAVING (") + s0 + QStringLiteral(" <> 0 OR ") + s1 +
           QStringLiteral(" <> 0 OR ") + s2 +
           QStringLiteral(" <> 0) ORDER BY P.FORNECEDOR, P.NOME, P.CODIGO");
}

// The group is bound as text, for example 2 becomes '2'. The report receives the dates as the
// start of each day.
inline void compararBalancetes(data::TLogon &l, QDate inicio, QDate fim, int grupo)
{
    QVariantMap p{{QStringLiteral("DATA_INICIAL"), inicio}, {QStringLiteral("DATA_FINAL"), fim}};
    if (grupo > 0)
        p.insert(QStringLiteral("CLASSE"), QString::number(grupo));
    const data::Consulta direto = l.Consultar(balanceteDireto(grupo > 0), p);
    data::Consulta relatorio;
    data::AbrirBalanceteMensal(l, &relatorio, inicio.startOfDay(), fim.startOfDay(), grupo);
    // Only these three columns are named as the values to compare. The label puts the ISO dates
    // and the group into any failure message.
    compararLinhas(direto, relatorio,
                   {QStringLiteral("ESTOQUE"), QStringLiteral("ENTRADA"), QStringLiteral("SAIDA")},
                   inicio.toString(Qt::ISODate).toStdString() + " a " +
                       fim.toString(Qt::ISODate).toStdString() + " grupo " + std::to_string(grupo));
}

// Unlike the group, the supplier is bound as an integer.
inline void compararPorFornecedor(data::TLogon &l, QDate inicio, QDate fim, int fornecedor)
{
    QVariantMap p{{QStringLiteral("DATA_INICIAL"), inicio}, {QStringLiteral("DATA_FINAL"), fim}};
    if (fornecedor > 0)
        p.insert(QStringLiteral("FORNECEDOR"), fornecedor);
    const data::Consulta direto = l.Consultar(porFornecedorDireto(fornecedor > 0), p);
    data::Consulta relatorio;
    data::AbrirBalanceteFornecedor(l, &relatorio, inicio.startOfDay(), fim.startOfDay(),
                                   fornecedor);
    compararLinhas(direto, relatorio,
                   {QStringLiteral("ESTOQUE"), QStringLiteral("ENTRADA"), QStringLiteral("SAIDA")},
                   inicio.toString(Qt::ISODate).toStdString() + " a " +
                       fim.toString(Qt::ISODate).toStdString() + " fornecedor " +
                       std::to_string(fornecedor));
}

// Carries no SUM, so each caller wraps it in SUM or COALESCE(SUM(...), 0) as its case requires.
inline const QString movimentoDireto =
    QStringLiteral("CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END - "
                   "CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END");

// The inventory as a plain left join of products and the ledger up to the day.
inline void compararInventarios(data::TLogon &l, QDate dia, int grupo)
{
    QVariantMap p{{QStringLiteral("DATA_REFERENCIA"), dia}};
    if (grupo > 0)
        p.insert(QStringLiteral("CLASSE"), QString::number(grupo));
    // The date limit sits in the ON clause, not in WHERE. That way a product with no rows up to
    // the day survives the left join, and COALESCE gives it ESTGERAL 0. In WHERE, the NULL E.DATA
    // would drop it. The day itself is included (<=).
    const data::Consulta direto = l.Consultar(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, P.MEDIO, P.CUSTO, P.VALOR, "
                       "COALESCE(SUM(") +
            movimentoDireto +
            QStringLiteral("), 0) AS ESTGERAL FROM PRODUTOS P LEFT JOIN ESTFIC E "
                           "ON E.CODIGO = P.CODIGO AND E.DATA <= :DATA_REFERENCIA ") +
            (grupo > 0 ? QStringLiteral("WHERE P.CLASSE = :CLASSE ") : QString()) +
            QStringLiteral("GROUP BY P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, P.MEDIO, P.CUSTO, "
                           "P.VALOR ORDER BY P.CLASSE, P.NOME, P.CODIGO"),
        p);
    data::Consulta relatorio;
    data::AbrirInventarioEstoque(l, &relatorio, dia.startOfDay(), grupo);
    compararLinhas(direto, relatorio, {QStringLiteral("ESTGERAL")},
                   "inventario " + dia.toString(Qt::ISODate).toStdString() + " grupo " +
                       std::to_string(grupo));
}

// The count sheet as a plain left join of products and the ledger up to today.
inline void compararContagens(data::TLogon &l, int grupo, bool comSaldo, bool porCodigo)
{
    // The same expression serves both as the ESTOQUE column and in the optional HAVING.
    const QString saldo =
        QStringLiteral("COALESCE(SUM(") + movimentoDireto + QStringLiteral("), 0)");
    // 1901-01-01 up to platform::Relogio::hoje() takes in the whole ledger up to today. The report
    // itself is called with no date.
    QVariantMap p{{QStringLiteral("DATA_INICIAL"), QDate(1901, 1, 1)},
                  {QStringLiteral("DATA_FINAL"), platform::Relogio::hoje()}};
    if (grupo > 0)
        p.insert(QStringLiteral("CLASSE"), QString::number(grupo));
    // WHERE 1 = 1 lets the group filter always begin with AND. Grouping by P.ID as well keeps two
    // products that share a code on separate rows. comSaldo keeps only nonzero balances, and
    // porCodigo picks the ordering.
    const data::Consulta direto = l.Consultar(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.FORNECEDOR, P.UNIDADE, P.LOCACAO, P.CLASSE, ") +
            saldo +
            QStringLiteral(" AS ESTOQUE, P.MINIMO, P.REFERENCIA, P.COR, P.NUMERO FROM PRODUTOS P "
                           "LEFT JOIN ESTFIC E ON E.CODIGO = P.CODIGO "
                           "AND E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL WHERE 1 = 1 ") +
            (grupo > 0 ? QStringLiteral("AND P.CLASSE = :CLASSE ") : QString()) +
            QStringLiteral("GROUP BY P.ID, P.CODIGO, P.NOME, P.FORNECEDOR, P.UNIDADE, P.LOCACAO, "
                           "P.CLASSE, P.MINIMO, P.REFERENCIA, P.COR, P.NUMERO ") +
            (comSaldo ? QStringLiteral("HAVING ") + saldo + QStringLiteral(" <> 0 ") : QString()) +
            (porCodigo ? QStringLiteral("ORDER BY P.CLASSE, P.CODIGO")
                       : QStringLiteral("ORDER BY P.CLASSE, P.NOME, P.CODIGO")),
        p);
    data::Consulta relatorio;
    data::AbrirProdutosContagemEstoque(l, &relatorio, grupo, comSaldo, porCodigo);
    compararLinhas(direto, relatorio, {QStringLiteral("ESTOQUE")},
                   "contagem grupo " + std::to_string(grupo) + (comSaldo ? " com saldo" : "") +
                       (porCodigo ? " por codigo" : ""));
}

// The minimum-stock list as a plain left join of products and the ledger up to the day.
inline void compararEstoqueMinimo(data::TLogon &l, QDate dia, int grupo)
{
    // Example of the rounding in HAVING: 0.7 in and 0.4 out sum in binary to just under 0.3, but
    // ROUND(..., 3) gives 0.300. That equals a minimum of 0.3, so the product is not listed.
    // Products with MINIMO 0 are left out by WHERE.
    const QString saldo =
        QStringLiteral("COALESCE(SUM(") + movimentoDireto + QStringLiteral("), 0)");
    QVariantMap p{{QStringLiteral("DATA_REFERENCIA"), dia}};
    if (grupo > 0)
        p.insert(QStringLiteral("CLASSE"), grupo);
    // NULLIF turns an empty class into NULL, so a product with class '' never matches :CLASSE.
    const data::Consulta direto = l.Consultar(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, P.MINIMO, P.CUSTO, ") +
            saldo +
            QStringLiteral(" AS ESTGERAL FROM PRODUTOS P LEFT JOIN ESTFIC E ON E.CODIGO = "
                           "P.CODIGO AND E.DATA <= :DATA_REFERENCIA WHERE P.MINIMO <> 0 ") +
            (grupo > 0 ? QStringLiteral("AND NULLIF(P.CLASSE, '') = :CLASSE ") : QString()) +
            QStringLiteral("GROUP BY P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, P.MINIMO, P.CUSTO "
                           "HAVING ROUND(") +
            saldo + QStringLiteral(", 3) < ROUND(P.MINIMO, 3) ORDER BY P.CLASSE, P.NOME, P.CODIGO"),
        p);
    data::Consulta relatorio;
    data::AbrirProdutosEstoqueMinimo(l, &relatorio, dia.startOfDay(), grupo);
    compararLinhas(direto, relatorio, {QStringLiteral("ESTGERAL")},
                   "minimo " + dia.toString(Qt::ISODate).toStdString() + " grupo " +
                       std::to_string(grupo));
}

// The movement sheet's opening balance: the plain sum of the product's rows before the day
// (NULL when there is none).
inline void compararSaldoFicha(data::TLogon &l, const QString &codigo, QDate inicio)
{
    // The condition is strictly before the day, so rows dated on inicio do not count.
    const data::Consulta direto =
        l.Consultar(QStringLiteral("SELECT SUM(") + movimentoDireto +
                        QStringLiteral(") AS SALDO_INICIAL FROM ESTFIC E WHERE E.CODIGO = "
                                       ":CODIGO AND E.DATA < :DATA_INICIAL"),
                    {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("DATA_INICIAL"), inicio}});
    data::Consulta saldo;
    data::Consulta movimentos;
    // The movement sheet is opened for the single day inicio. Only its opening-balance result is
    // compared here; the movements are not.
    data::AbrirFichaMovimento(l, &movimentos, &saldo, codigo, inicio.startOfDay(),
                              inicio.startOfDay(), 0, 0);
    compararLinhas(direto, saldo, {QStringLiteral("SALDO_INICIAL")},
                   "ficha " + codigo.toStdString() + " " +
                       inicio.toString(Qt::ISODate).toStdString());
}

// Every ledger report against its plain statement over the period `inicio`..`fim` (the
// inventory and minimum list at both ends and the day before the start).
inline void compararTodos(data::TLogon &l, QDate inicio, QDate fim, const QStringList &codigos)
{
    // 0 adds no group or supplier filter to either balance.
    compararBalancetes(l, inicio, fim, 0);
    compararPorFornecedor(l, inicio, fim, 0);
    // Three days for each list: the day before the start, which excludes every row of the period,
    // then the start and the end.
    for (const QDate &dia : {inicio.addDays(-1), inicio, fim}) {
        compararInventarios(l, dia, 0);
        compararEstoqueMinimo(l, dia, 0);
    }
    for (const QString &codigo : codigos)
        for (const QDate &dia : {inicio, fim, fim.addDays(1)})
            compararSaldoFicha(l, codigo, dia);
}
