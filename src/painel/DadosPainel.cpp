/*
 * Gathers the dashboard figures: stock value by group, the ten products with the highest value
 * issued, monthly entry and exit values over twelve months, and counts of stock alerts. LerPainel
 * picks between the monthly totals, when data::TotaisMensaisProntos reports them ready, and the
 * ledger, and binds matching parameters: yyyymm month numbers or first and last dates. One query
 * for group names and the two statements built here supply every input. Everything else is
 * computed in memory from a row per product and a row per month.
 */
#include "painel/DadosPainel.h"

#include "data/Consulta.h"
#include "data/ConsultaSomasLedger.h"
#include "data/Logon.h"
#include "data/TotaisMensais.h"
#include "stock/Alertas.h"

#include <algorithm>

namespace painel {

namespace {

// The two statements that read the movement, on the monthly totals when they are kept or on
// the ledger itself; everything else is worked out from what they return (a row per product and
// a row per month). Sums by product join every product through one empty row each: an outer
// join to a grouped table would be summed again for every product.
QString somasPorProduto(bool totais)
{
    // In the ledger form, SALDO is the balance over all movement, while SAIDAS counts only exits
    // dated between :INICIO and :FIM.
    if (!totais)
        return data::TabelaSomasLedger(
            {{QStringLiteral("SALDO"),
              QStringLiteral("SUM(COALESCE(E.ENTRADA, 0) - COALESCE(E.SAIDA, 0))")},
             {QStringLiteral("SAIDAS"),
              QStringLiteral("SUM(CASE WHEN E.DATA >= :INICIO AND E.DATA <= :FIM THEN "
                             "COALESCE(E.SAIDA, 0) ELSE 0 END)")}},
            {}, true);
    // The NULL row added for each product has a NULL month, so it falls into ELSE 0. Its NULL
    // amounts become 0 through COALESCE, so products without movement still get a row with zero
    // sums.
    return QStringLiteral(
        "(SELECT E.CODIGO || '' AS CODIGO, "
        "SUM(COALESCE(E.ENTRADA, 0) - COALESCE(E.SAIDA, 0)) AS SALDO, "
        "SUM(CASE WHEN E.MES >= :MES_INICIAL AND E.MES <= :MES_FINAL THEN COALESCE(E.SAIDA, 0) "
        "ELSE 0 END) AS SAIDAS "
        "FROM (SELECT CODIGO, MES, ENTRADA, SAIDA FROM ESTMES UNION ALL SELECT P.CODIGO, "
        "CAST(NULL AS INTEGER), CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS DOUBLE PRECISION) "
        "FROM PRODUTOS P) E GROUP BY 1) S");
}

QString somasPorMes(bool totais)
{
    // MES is read directly from the totals, or computed from the ledger date as year·100 + month
    // so both sources give the same month key.
    const QString meses =
        totais ? QStringLiteral("(SELECT E.CODIGO || '' AS CODIGO, E.MES, SUM(E.ENTRADA) AS "
                                "ENTRADAS, SUM(E.SAIDA) AS SAIDAS FROM ESTMES E WHERE E.MES >= "
                                ":MES_INICIAL AND E.MES <= :MES_FINAL GROUP BY 1, 2) S")
               : QStringLiteral("(SELECT E.CODIGO || '' AS CODIGO, EXTRACT(YEAR FROM E.DATA) * "
                                "100 + EXTRACT(MONTH FROM E.DATA) AS MES, SUM(E.ENTRADA) AS "
                                "ENTRADAS, SUM(E.SAIDA) AS SAIDAS FROM ESTFIC E WHERE E.DATA >= "
                                ":INICIO AND E.DATA <= :FIM GROUP BY 1, 2) S");
    // Quantities are valued at P.MEDIO, with 0 when that is NULL. The inner join drops movement
    // whose code is not in PRODUTOS.
    return QStringLiteral("SELECT S.MES, SUM(S.ENTRADAS * COALESCE(P.MEDIO, 0)) AS ENTRADAS, "
                          "SUM(S.SAIDAS * COALESCE(P.MEDIO, 0)) AS SAIDAS FROM PRODUTOS P JOIN ") +
           meses + QStringLiteral(" ON S.CODIGO = P.CODIGO GROUP BY S.MES");
}

} // namespace

ContagemAlertas ContarAlertas(const std::vector<SituacaoProduto> &produtos, const QDate &hoje,
                              int dias)
{
    // Each flag adds 0 or 1, so a single product can count in more than one alert.
    ContagemAlertas a;
    for (const SituacaoProduto &p : produtos) {
        const estoque::SinaisAlerta s =
            estoque::ClassificarAlerta(p.Saldo, p.Validade, p.Minimo, hoje, dias);
        a.Vencidos += s.Vencido;
        a.AVencer += s.Vencendo;
        a.AbaixoMinimo += s.AbaixoDoMinimo;
    }
    return a;
}

DadosPainel LerPainel(data::TLogon &logon, const QDate &hoje, int diasValidade)
{
    DadosPainel d;
    d.Hoje = hoje;
    d.DiasValidade = diasValidade;
    // Twelve whole months, the current one last.
    const QDate primeiroMes = QDate(hoje.year(), hoje.month(), 1).addMonths(-11);
    const QDate fim = QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1);
    // All twelve months start at zero, so months with no movement still appear in order.
    for (int i = 0; i < 12; ++i)
        d.Meses.push_back({primeiroMes.addMonths(i), 0, 0});
    // The months from the totals once their trigger keeps them, from the ledger before.
    const bool totais = data::TotaisMensaisProntos(logon);
    // The totals are filtered by integer month keys, the ledger by dates; each statement uses only
    // its own pair of parameters.
    const QVariantMap periodo =
        totais ? QVariantMap{{QStringLiteral("MES_INICIAL"),
                              primeiroMes.year() * 100 + primeiroMes.month()},
                             {QStringLiteral("MES_FINAL"), fim.year() * 100 + fim.month()}}
               : QVariantMap{{QStringLiteral("INICIO"), primeiroMes}, {QStringLiteral("FIM"), fim}};

    std::map<int, QString> nomesGrupos;
    const data::Consulta g = logon.Consultar(QStringLiteral("SELECT CODIGO, NOME FROM TIPOS"));
    for (const QSqlRecord &l : g.linhas())
        nomesGrupos[l.value(0).toInt()] = l.value(1).toString().trimmed();

    const data::Consulta p = logon.Consultar(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.CLASSE, P.MEDIO, P.MINIMO, P.VALIDADE, "
                       "S.SALDO, S.SAIDAS FROM PRODUTOS P JOIN ") +
            somasPorProduto(totais) + QStringLiteral(" ON S.CODIGO = P.CODIGO"),
        periodo);
    std::map<QString, double> porGrupo;
    std::vector<SituacaoProduto> situacoes;
    std::vector<ValorRotulado> saidas;
    situacoes.reserve(p.linhas().size());
    for (const QSqlRecord &l : p.linhas()) {
        const QString codigo = l.value(0).toString().trimmed();
        const double medio = l.value(3).toDouble();
        SituacaoProduto s;
        s.Minimo = l.value(4).toDouble();
        s.Validade = l.value(5).toDate();
        s.Saldo = l.value(6).toDouble();
        situacoes.push_back(s);
        // Only positive balances add to the stock value and the group values; zero or negative
        // balances are left out.
        if (s.Saldo > 0) {
            bool ok = false;
            // CLASSE is read as text and converted to an integer. A non-numeric class, or a code
            // with no entry in TIPOS, falls under "Sem grupo".
            const int grupo = l.value(2).toString().trimmed().toInt(&ok);
            const auto nome = ok ? nomesGrupos.find(grupo) : nomesGrupos.end();
            porGrupo[nome == nomesGrupos.end() ? QStringLiteral("Sem grupo") : nome->second] +=
                s.Saldo * medio;
            d.ValorEstoque += s.Saldo * medio;
        }
        // The value issued is SAIDAS × average cost. Only positive values enter the ranking,
        // labelled as the code, a space and the name.
        if (const double saida = l.value(7).toDouble() * medio; saida > 0)
            saidas.push_back({codigo + QLatin1Char(' ') + l.value(1).toString().trimmed(), saida});
    }
    const data::Consulta m = logon.Consultar(somasPorMes(totais), periodo);
    for (const QSqlRecord &l : m.linhas()) {
        const int mes = l.value(0).toInt();
        // This is the month's offset from primeiroMes. For example, with primeiroMes in month 4 of
        // year Y, a row for year Y+1 month 2 gives 12 + 2 − 4 = 10. Rows outside 0 to 11 are
        // ignored.
        const int i = (mes / 100 - primeiroMes.year()) * 12 + mes % 100 - primeiroMes.month();
        if (i >= 0 && i < 12) {
            d.Meses[size_t(i)].Entradas = l.value(1).toDouble();
            d.Meses[size_t(i)].Saidas = l.value(2).toDouble();
        }
    }

    for (const auto &[grupo, valor] : porGrupo)
        d.ValorPorGrupo.push_back({grupo, valor});
    // Sorts by value, highest first, and breaks ties by label in ascending order, so equal values
    // always come out in the same order.
    const auto maior = [](const ValorRotulado &a, const ValorRotulado &b) {
        return a.Valor != b.Valor ? a.Valor > b.Valor : a.Rotulo < b.Rotulo;
    };
    std::sort(d.ValorPorGrupo.begin(), d.ValorPorGrupo.end(), maior);
    // Takes up to ten entries. partial_sort orders only those first dez entries, and resize then
    // drops the rest.
    const size_t dez = std::min<size_t>(10, saidas.size());
    std::partial_sort(saidas.begin(), saidas.begin() + long(dez), saidas.end(), maior);
    saidas.resize(dez);
    d.MaioresSaidas = std::move(saidas);
    // Alerts use the same day and validity window as the caller gave for the panel.
    d.Alertas = ContarAlertas(situacoes, hoje, diasValidade);
    return d;
}

} // namespace painel
