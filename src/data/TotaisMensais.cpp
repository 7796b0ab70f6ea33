#include "data/TotaisMensais.h"

#include "data/ErroDados.h"
#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/ReservaTabelas.h"

#include <QSet>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

namespace data {

namespace {

const QString gatilho = QStringLiteral("ESTFIC_TOTAIS");

// The month key of a ledger row inside a statement, as the trigger computes it.
const QString chaveMesLedger =
    QStringLiteral("COALESCE(EXTRACT(YEAR FROM E.DATA) * 100 + EXTRACT(MONTH FROM E.DATA), 0)");

QDate primeiroDia(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

bool ultimoDia(const QDate &d)
{
    return d.addDays(1).day() == 1;
}

// Fills ESTMES from the ledger in slices of row numbers, adding each slice's sums to what the
// earlier slices left; runs inside the caller's transaction.
void somarLedger(TLogon &logon, const ProgressoTotais &progresso)
{
    const Consulta faixa =
        logon.Consultar(QStringLiteral("SELECT MIN(ID) AS DE, MAX(ID) AS ATE FROM ESTFIC"));
    if (faixa.campo(QStringLiteral("DE")).isNull()) {
        if (progresso)
            progresso(1, 1);
        return;
    }
    const qint64 de = faixa.campo(QStringLiteral("DE")).toLongLong();
    const qint64 ate = faixa.campo(QStringLiteral("ATE")).toLongLong();
    const qint64 fatia = 100000;
    const int total = static_cast<int>((ate - de) / fatia + 1);
    if (progresso)
        progresso(0, total);
    for (int i = 0; i < total; ++i) {
        const qint64 a = de + i * fatia;
        logon.Executar(
            QStringLiteral("MERGE INTO ESTMES M USING (SELECT E.CODIGO, ") + chaveMesLedger +
                QStringLiteral(
                    " AS MES, SUM(COALESCE(E.ENTRADA, 0)) AS ENTRADA, SUM(COALESCE(E.SAIDA, 0)) "
                    "AS SAIDA, COUNT(*) AS LINHAS FROM ESTFIC E WHERE E.ID BETWEEN :DE AND :ATE "
                    "AND E.CODIGO IS NOT NULL GROUP BY 1, 2) X ON M.CODIGO = X.CODIGO AND M.MES "
                    "= X.MES WHEN MATCHED THEN UPDATE SET ENTRADA = M.ENTRADA + X.ENTRADA, "
                    "SAIDA = M.SAIDA + X.SAIDA, LINHAS = M.LINHAS + X.LINHAS WHEN NOT MATCHED "
                    "THEN INSERT (CODIGO, MES, ENTRADA, SAIDA, LINHAS) VALUES (X.CODIGO, X.MES, "
                    "X.ENTRADA, X.SAIDA, X.LINHAS)"),
            {{QStringLiteral("DE"), a}, {QStringLiteral("ATE"), a + fatia - 1}});
        if (progresso)
            progresso(i + 1, total);
    }
}

// Runs `trabalho` in a transaction that alone writes the ledger and the totals: a posting
// elsewhere waits (or is told to try again) instead of slipping between the sums and the
// trigger.
template <typename F> void comLedgerReservado(TLogon &logon, F &&trabalho)
{
    if (logon.EmTransacao())
        throw ErroDados(QStringLiteral("Os totais mensais não podem ser refeitos dentro de "
                                       "outra transação."));
    ReservarNaProximaTransacao({QStringLiteral("ESTFIC"), QStringLiteral("ESTMES")});
    logon.IniciarTransacao();
    try {
        trabalho();
        logon.ConfirmarTransacao();
    } catch (...) {
        try {
            logon.DesfazerTransacao();
        } catch (...) {
            // The first error is the one to report.
        }
        throw;
    }
}

bool tabelaExiste(TLogon &logon)
{
    return !logon
                .Consultar(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                          "'ESTMES'"))
                .vazia();
}

// "E.DATA BETWEEN :A AND :B", either end possibly open.
struct Borda
{
    QDate De;
    QDate Ate;
    bool operator==(const Borda &o) const { return De == o.De && Ate == o.Ate; }
};

} // namespace

int ChaveMes(const QDate &dia)
{
    return dia.isValid() ? dia.year() * 100 + dia.month() : 0;
}

// The trigger `nome` is active. Asked before every balance: once a database has a table kept by
// a trigger it keeps it, so only the answer "not yet" is asked again.
static bool gatilhoAtivo(TLogon &logon, const QString &nome, QSet<QString> &prontos)
{
    const QString chave = logon.StringBanco();
    if (prontos.contains(chave))
        return true;
    const bool pronto =
        !logon
             .Consultar(QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = "
                                       ":NOME AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"),
                        {{QStringLiteral("NOME"), nome}})
             .vazia();
    if (pronto)
        prontos.insert(chave);
    return pronto;
}

bool TotaisMensaisProntos(TLogon &logon)
{
    static QSet<QString> prontos;
    return gatilhoAtivo(logon, gatilho, prontos);
}

bool SaldosMantidosProntos(TLogon &logon)
{
    static QSet<QString> prontos;
    return gatilhoAtivo(logon, QStringLiteral("ESTFIC_SALDO"), prontos);
}

bool PrepararTotaisMensais(TLogon &logon, const ProgressoTotais &progresso)
{
    if (TotaisMensaisProntos(logon))
        return false;
    // The empty table is harmless without its trigger; DDL is only usable once committed.
    if (!tabelaExiste(logon))
        logon.Executar(ComandoDoScript(QStringLiteral("TABLE"), QStringLiteral("ESTMES")));
    QString criar = ComandoDoScript(QStringLiteral("TRIGGER"), gatilho);
    // A trigger left inactive is replaced, and so made active again.
    criar.replace(0, QStringLiteral("CREATE TRIGGER").size(),
                  QStringLiteral("CREATE OR ALTER TRIGGER"));
    comLedgerReservado(logon, [&] {
        logon.Executar(QStringLiteral("DELETE FROM ESTMES"));
        somarLedger(logon, progresso);
        // Takes effect with the commit, together with the sums: no change to the ledger can
        // fall between them, the ledger being reserved.
        logon.Executar(criar);
    });
    // The index a product's balance reads this month's rows by; without it the balance is only
    // slower, so a failure here is left for the next open.
    try {
        if (logon
                .Consultar(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                          "'IX_ESTFIC_CODIGO_DATA'"))
                .vazia())
            logon.Executar(
                ComandoDoScript(QStringLiteral("INDEX"), QStringLiteral("IX_ESTFIC_CODIGO_DATA")));
    } catch (const ErroDados &) {
    }
    return true;
}

void RefazerTotaisMensais(TLogon &logon, const ProgressoTotais &progresso)
{
    if (!TotaisMensaisProntos(logon)) {
        PrepararTotaisMensais(logon, progresso);
        return;
    }
    comLedgerReservado(logon, [&] {
        logon.Executar(QStringLiteral("DELETE FROM ESTMES"));
        somarLedger(logon, progresso);
        // Only the ledger's trigger writes the kept balances, and the ledger is held here.
        if (SaldosMantidosProntos(logon)) {
            logon.Executar(QStringLiteral("DELETE FROM ESTSALDO"));
            logon.Executar(QStringLiteral(
                "INSERT INTO ESTSALDO (CODIGO, SALDO) SELECT CODIGO, SUM(COALESCE(ENTRADA, 0) - "
                "COALESCE(SAIDA, 0)) FROM ESTFIC WHERE CODIGO IS NOT NULL GROUP BY CODIGO"));
        }
    });
}

std::vector<DiferencaTotais> VerificarTotaisMensais(TLogon &logon)
{
    if (!tabelaExiste(logon))
        throw ErroDados(QStringLiteral("O banco de dados ainda não tem os totais mensais."));
    // Equal up to the last bits: the trigger adds the rows one at a time, the ledger sums them in
    // another order.
    const QString difere = QStringLiteral(
        "ABS(COALESCE(L.%1, 0) - COALESCE(T.%1, 0)) > 1E-9 * (1 + ABS(COALESCE(L.%1, 0)))");
    const Consulta c = logon.Consultar(
        QStringLiteral("SELECT COALESCE(L.CODIGO, T.CODIGO) AS CODIGO, COALESCE(L.MES, T.MES) AS "
                       "MES, L.ENTRADA AS LE, L.SAIDA AS LS, L.LINHAS AS LL, T.ENTRADA AS TE, "
                       "T.SAIDA AS TS, T.LINHAS AS TL FROM (SELECT E.CODIGO, ") +
        chaveMesLedger +
        QStringLiteral(" AS MES, SUM(COALESCE(E.ENTRADA, 0)) AS ENTRADA, "
                       "SUM(COALESCE(E.SAIDA, 0)) AS SAIDA, COUNT(*) AS LINHAS FROM ESTFIC E "
                       "WHERE E.CODIGO IS NOT NULL GROUP BY 1, 2) L FULL JOIN ESTMES T "
                       "ON T.CODIGO = L.CODIGO AND T.MES = L.MES WHERE L.CODIGO IS NULL OR "
                       "T.CODIGO IS NULL OR L.LINHAS <> T.LINHAS OR ") +
        difere.arg(QStringLiteral("ENTRADA")) + QStringLiteral(" OR ") +
        difere.arg(QStringLiteral("SAIDA")) + QStringLiteral(" ORDER BY 1, 2"));
    std::vector<DiferencaTotais> r;
    for (const QSqlRecord &l : c.linhas()) {
        DiferencaTotais d;
        d.Codigo = l.value(0).toString();
        d.Mes = l.value(1).toInt();
        d.EntradaLedger = l.value(2).toDouble();
        d.SaidaLedger = l.value(3).toDouble();
        d.LinhasLedger = l.value(4).toInt();
        d.EntradaTotais = l.value(5).toDouble();
        d.SaidaTotais = l.value(6).toDouble();
        d.LinhasTotais = l.value(7).toInt();
        r.push_back(d);
    }
    if (!SaldosMantidosProntos(logon))
        return r;
    const Consulta s = logon.Consultar(QStringLiteral(
        "SELECT COALESCE(L.CODIGO, K.CODIGO), L.SALDO, K.SALDO FROM (SELECT CODIGO, "
        "SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)) AS SALDO FROM ESTFIC WHERE CODIGO IS "
        "NOT NULL GROUP BY CODIGO) L FULL JOIN ESTSALDO K ON K.CODIGO = L.CODIGO WHERE "
        "ABS(COALESCE(L.SALDO, 0) - COALESCE(K.SALDO, 0)) > 1E-9 * (1 + ABS(COALESCE(L.SALDO, "
        "0))) OR (L.CODIGO IS NULL AND K.SALDO <> 0) ORDER BY 1"));
    for (const QSqlRecord &l : s.linhas()) {
        DiferencaTotais d;
        d.Codigo = l.value(0).toString();
        d.SaldoMantido = true;
        d.EntradaLedger = l.value(1).toDouble();
        d.EntradaTotais = l.value(2).toDouble();
        r.push_back(d);
    }
    return r;
}

std::vector<MovimentoMensal> LerMovimentoMensal(TLogon &logon, const QDate &de, const QDate &ate,
                                                const QString &codigo)
{
    QVariantMap p{{QStringLiteral("DE"), ChaveMes(de)}, {QStringLiteral("ATE"), ChaveMes(ate)}};
    QString texto = QStringLiteral("SELECT CODIGO, MES, ENTRADA, SAIDA FROM ESTMES WHERE MES "
                                   "BETWEEN :DE AND :ATE AND MES > 0 ");
    if (!codigo.trimmed().isEmpty()) {
        texto += QStringLiteral("AND CODIGO = :CODIGO ");
        p.insert(QStringLiteral("CODIGO"), codigo.trimmed());
    }
    texto += QStringLiteral("ORDER BY CODIGO, MES");
    const Consulta c = logon.Consultar(texto, p);
    std::vector<MovimentoMensal> r;
    r.reserve(c.linhas().size());
    for (const QSqlRecord &l : c.linhas()) {
        const int mes = l.value(1).toInt();
        r.push_back({l.value(0).toString(), QDate(mes / 100, mes % 100, 1), l.value(2).toDouble(),
                     l.value(3).toDouble()});
    }
    return r;
}

TabelaSomas TabelaSomasPorMes(const std::vector<SomaPeriodo> &somas, bool comTodosOsProdutos,
                              bool comSaldosMantidos)
{
    TabelaSomas t;
    int n = 0;
    const auto parametro = [&](const QVariant &valor) {
        const QString nome = QStringLiteral("TM%1").arg(n++);
        t.Parametros.insert(nome, valor);
        return QLatin1Char(':') + nome;
    };
    const auto predicado = [&](const Borda &b) {
        if (b.De.isValid() && b.Ate.isValid())
            return QStringLiteral("E.DATA BETWEEN ") + parametro(b.De) + QStringLiteral(" AND ") +
                   parametro(b.Ate);
        if (b.De.isValid())
            return QStringLiteral("E.DATA >= ") + parametro(b.De);
        return QStringLiteral("E.DATA <= ") + parametro(b.Ate);
    };
    const auto quantidade = [](QuantidadeLedger q, const QString &a) {
        const QString e = a == QLatin1String("T")
                              ? QStringLiteral("T.ENTRADA")
                              : QStringLiteral("CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE "
                                               "E.ENTRADA END");
        const QString s = a == QLatin1String("T")
                              ? QStringLiteral("T.SAIDA")
                              : QStringLiteral("CASE WHEN E.SAIDA IS NULL THEN 0 ELSE "
                                               "E.SAIDA END");
        switch (q) {
        case QuantidadeLedger::Entrada:
            return e;
        case QuantidadeLedger::Saida:
            return s;
        case QuantidadeLedger::Movimento:
            break;
        }
        return QStringLiteral("(") + e + QStringLiteral(" - ") + s + QStringLiteral(")");
    };
    const QString zero = QStringLiteral("CAST(0 AS DOUBLE PRECISION)");

    QString colunasTotais;
    QString colunasLedger;
    QString colunasZero;
    QString colunasSaldo;
    QString colunasFora;
    std::vector<Borda> todasAsBordas;
    bool algumSaldoMantido = false;
    // The first month any sum reads from the totals (besides month 0, rows without a date);
    // 0 when some sum reads from the first month on.
    int primeiroMesLido = 999999;
    for (const SomaPeriodo &s : somas) {
        const QString sufixo = QStringLiteral(" AS ") + s.Coluna;
        colunasZero += QStringLiteral(", ") + zero + sufixo;
        colunasFora += QStringLiteral(", SUM(X.") + s.Coluna + QStringLiteral(")") + sufixo;
        if (comSaldosMantidos && s.Quantidade == QuantidadeLedger::Movimento && !s.De.isValid() &&
            s.Ate.isValid()) {
            // Up to Ate = the kept balance, less the rows without a date, the months after
            // Ate's and the days after Ate in its month.
            algumSaldoMantido = true;
            const QDate proximoMes = primeiroDia(s.Ate).addMonths(1);
            primeiroMesLido = std::min(primeiroMesLido, ChaveMes(proximoMes));
            colunasSaldo += QStringLiteral(", K.SALDO") + sufixo;
            colunasTotais += QStringLiteral(", SUM(CASE WHEN T.MES = 0 OR T.MES >= ") +
                             parametro(ChaveMes(proximoMes)) +
                             QStringLiteral(" THEN T.SAIDA - T.ENTRADA ELSE 0 END)") + sufixo;
            if (ultimoDia(s.Ate)) {
                colunasLedger += QStringLiteral(", ") + zero + sufixo;
            } else {
                const Borda b{s.Ate.addDays(1), proximoMes.addDays(-1)};
                if (std::find(todasAsBordas.begin(), todasAsBordas.end(), b) == todasAsBordas.end())
                    todasAsBordas.push_back(b);
                colunasLedger += QStringLiteral(", SUM(CASE WHEN ") + predicado(b) +
                                 QStringLiteral(" THEN -") +
                                 quantidade(s.Quantidade, QStringLiteral("E")) +
                                 QStringLiteral(" ELSE 0 END)") + sufixo;
            }
            continue;
        }
        colunasSaldo += QStringLiteral(", ") + zero + sufixo;
        // Whole months of the days De..Ate from the totals, the rest from the ledger.
        std::optional<std::pair<int, int>> meses;
        std::vector<Borda> bordas;
        if (!s.De.isValid() && !s.Ate.isValid()) {
            meses = std::pair{0, 999999};
        } else {
            const QDate primeiroInteiro =
                !s.De.isValid() || s.De.day() == 1 ? s.De : primeiroDia(s.De).addMonths(1);
            const QDate ultimoInteiro =
                !s.Ate.isValid() || ultimoDia(s.Ate) ? s.Ate : primeiroDia(s.Ate).addDays(-1);
            const int de = primeiroInteiro.isValid() ? ChaveMes(primeiroInteiro) : 1;
            const int ate = ultimoInteiro.isValid() ? ChaveMes(ultimoInteiro) : 999999;
            if (de <= ate) {
                meses = std::pair{de, ate};
                if (s.De.isValid() && s.De != primeiroInteiro)
                    bordas.push_back({s.De, primeiroInteiro.addDays(-1)});
                if (s.Ate.isValid() && s.Ate != ultimoInteiro)
                    bordas.push_back({ultimoInteiro.addDays(1), s.Ate});
            } else {
                bordas.push_back({s.De, s.Ate});
            }
        }
        if (meses) {
            primeiroMesLido = std::min(primeiroMesLido, meses->first <= 1 ? 0 : meses->first);
            colunasTotais += QStringLiteral(", SUM(CASE WHEN T.MES BETWEEN ") +
                             parametro(meses->first) + QStringLiteral(" AND ") +
                             parametro(meses->second) + QStringLiteral(" THEN ") +
                             quantidade(s.Quantidade, QStringLiteral("T")) +
                             QStringLiteral(" ELSE 0 END)") + sufixo;
        } else {
            colunasTotais += QStringLiteral(", ") + zero + sufixo;
        }
        if (!bordas.empty()) {
            QString condicao;
            for (const Borda &b : bordas) {
                if (!condicao.isEmpty())
                    condicao += QStringLiteral(" OR ");
                condicao += predicado(b);
                if (std::find(todasAsBordas.begin(), todasAsBordas.end(), b) == todasAsBordas.end())
                    todasAsBordas.push_back(b);
            }
            colunasLedger += QStringLiteral(", SUM(CASE WHEN ") + condicao +
                             QStringLiteral(" THEN ") +
                             quantidade(s.Quantidade, QStringLiteral("E")) +
                             QStringLiteral(" ELSE 0 END)") + sufixo;
        } else {
            colunasLedger += QStringLiteral(", ") + zero + sufixo;
        }
    }

    // Months before the first one any sum needs are not even grouped.
    const QString mesesLidos =
        primeiroMesLido > 0
            ? QStringLiteral(" WHERE T.MES = 0 OR T.MES >= ") + parametro(primeiroMesLido)
            : QString();
    QString partes = QStringLiteral("SELECT T.CODIGO") + colunasTotais +
                     QStringLiteral(" FROM ESTMES T") + mesesLidos + QStringLiteral(" GROUP BY 1");
    if (algumSaldoMantido)
        partes += QStringLiteral(" UNION ALL SELECT K.CODIGO") + colunasSaldo +
                  QStringLiteral(" FROM ESTSALDO K");
    if (!todasAsBordas.empty()) {
        QString onde;
        for (const Borda &b : todasAsBordas) {
            if (!onde.isEmpty())
                onde += QStringLiteral(" OR ");
            onde += predicado(b);
        }
        // "|| ''": grouped after one pass over the edge days, not along the CODIGO index.
        partes += QStringLiteral(" UNION ALL SELECT E.CODIGO || ''") + colunasLedger +
                  QStringLiteral(" FROM ESTFIC E WHERE (") + onde +
                  QStringLiteral(") AND E.CODIGO IS NOT NULL GROUP BY 1");
    }
    if (comTodosOsProdutos)
        partes += QStringLiteral(" UNION ALL SELECT P.CODIGO") + colunasZero +
                  QStringLiteral(" FROM PRODUTOS P WHERE P.CODIGO IS NOT NULL");
    t.Texto = QStringLiteral("(SELECT X.CODIGO") + colunasFora + QStringLiteral(" FROM (") +
              partes + QStringLiteral(") X GROUP BY 1) S");
    return t;
}

} // namespace data
