/*
 * Reads the expiry warning window and computes the stock alerts. ClassificarAlerta is the rule for
 * one product. CalcularAlertas runs one query that returns only candidate rows and classifies each
 * row with that rule. It returns the expiry alerts by date and then code, followed by the
 * below-minimum alerts by code.
 */
#include "stock/Alertas.h"

#include "data/Consulta.h"
#include "data/Estoque.h"
#include "data/Logon.h"

#include <QSqlRecord>

#include <algorithm>

namespace estoque {

// Falls back to the default when the company row cannot be read or its value is 0 or negative.
int DiasAvisoValidade(data::TLogon &logon)
{
    const auto empresa = data::LerEmpresa(logon);
    return empresa && empresa->Dados.DiasValidade > 0 ? empresa->Dados.DiasValidade
                                                      : data::DiasValidadePadrao;
}

SinaisAlerta ClassificarAlerta(double saldo, const QDate &validade, double minimo,
                               const QDate &hoje, int dias)
{
    SinaisAlerta s;
    const double exato = data::QuantidadeExata(saldo);
    // Example with dias 30: an expiry date 10 days ahead is Vencendo, one a day before `hoje` is
    // Vencido, and one 31 days ahead is neither. An invalid date or a balance of 0 or less gives
    // neither.
    if (validade.isValid() && exato > 0 && validade <= hoje.addDays(dias)) {
        s.Vencido = validade < hoje;
        s.Vencendo = !s.Vencido;
    }
    const double minimoExato = data::QuantidadeExata(minimo);
    // A minimum of 0 means no minimum. A balance of 0 against a minimum of 5 is below it.
    s.AbaixoDoMinimo = minimoExato > 0 && exato < minimoExato;
    return s;
}

std::vector<AlertaProduto> CalcularAlertas(data::TLogon &logon, const QDate &hoje, int dias)
{
    // The balances kept by the ledger's trigger: one row per product, read through its key.
    const data::Consulta c = logon.Consultar(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.VALIDADE, P.MINIMO, S.SALDO "
                       "FROM PRODUTOS P LEFT JOIN ESTSALDO S ON S.CODIGO = P.CODIGO "
                       // Products with neither an expiry date due nor a minimum are left
                       // out before the join; of the others only those that may alert come
                       // back, and the rule below decides.
                       "WHERE (P.VALIDADE <= :LIMITE OR P.MINIMO > 0) "
                       "AND ((P.VALIDADE <= :LIMITE AND S.SALDO > 0) "
                       "OR (P.MINIMO > 0 AND COALESCE(S.SALDO, 0) < P.MINIMO))"),
        {{QStringLiteral("LIMITE"), hoje.addDays(dias)}});
    std::vector<AlertaProduto> validade;
    std::vector<AlertaProduto> minimo;
    // A product with no ESTSALDO row has a null SALDO, which reads as 0.
    for (const QSqlRecord &r : c.linhas()) {
        AlertaProduto a;
        a.Codigo = r.value(0).toString().trimmed();
        a.Nome = r.value(1).toString().trimmed();
        a.Validade = r.value(2).toDate();
        a.Minimo = data::QuantidadeExata(r.value(3).toDouble());
        a.Saldo = data::QuantidadeExata(r.value(4).toDouble());
        if (a.Codigo.isEmpty())
            continue;
        const SinaisAlerta s = ClassificarAlerta(a.Saldo, a.Validade, a.Minimo, hoje, dias);
        // One row can feed both lists. Qual is set on each copy as it is pushed, so the two
        // entries differ in kind.
        if (s.Vencido || s.Vencendo) {
            a.Qual = s.Vencido ? AlertaProduto::Tipo::Vencido : AlertaProduto::Tipo::Vencendo;
            validade.push_back(a);
        }
        if (s.AbaixoDoMinimo) {
            a.Qual = AlertaProduto::Tipo::AbaixoDoMinimo;
            minimo.push_back(a);
        }
    }
    // The code breaks ties between equal dates, so the order does not depend on the row order the
    // query returned.
    std::stable_sort(
        validade.begin(), validade.end(), [](const AlertaProduto &a, const AlertaProduto &b) {
            return a.Validade != b.Validade ? a.Validade < b.Validade : a.Codigo < b.Codigo;
        });
    std::sort(minimo.begin(), minimo.end(),
              [](const AlertaProduto &a, const AlertaProduto &b) { return a.Codigo < b.Codigo; });
    validade.insert(validade.end(), minimo.begin(), minimo.end());
    return validade;
}

} // namespace estoque
