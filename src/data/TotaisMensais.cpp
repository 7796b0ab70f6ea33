#include "data/TotaisMensais.h"

#include "data/ErroDados.h"
#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/ReservaTabelas.h"

#include <QSet>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <map>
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

// The key of the month after month key `mes`.
int mesSeguinte(int mes)
{
    return mes % 100 == 12 ? mes + 89 : mes + 1;
}

// Fills ESTMES from the ledger in slices of row numbers, adding each slice's sums to what the
// earlier slices left; runs inside the caller's transaction.
// `total` counts one step more, which the caller takes after it.
void somarLedger(TLogon &logon, const ProgressoTotais &progresso, int &total)
{
    const Consulta faixa =
        logon.Consultar(QStringLiteral("SELECT MIN(ID) AS DE, MAX(ID) AS ATE FROM ESTFIC"));
    if (faixa.campo(QStringLiteral("DE")).isNull()) {
        total = 1;
        if (progresso)
            progresso(0, total);
        return;
    }
    const qint64 de = faixa.campo(QStringLiteral("DE")).toLongLong();
    const qint64 ate = faixa.campo(QStringLiteral("ATE")).toLongLong();
    const qint64 fatia = 100000;
    const int fatias = static_cast<int>((ate - de) / fatia + 1);
    total = fatias + 1;
    if (progresso)
        progresso(0, total);
    for (int i = 0; i < fatias; ++i) {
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
    ReservarNaProximaTransacao(
        {QStringLiteral("ESTFIC"), QStringLiteral("ESTMES"), QStringLiteral("ESTSALDO")});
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

bool existe(TLogon &logon, const QString &consulta, const QVariantMap &parametros)
{
    return !logon.Consultar(consulta, parametros).vazia();
}

bool tabelaExiste(TLogon &logon, const QString &tabela = QStringLiteral("ESTMES"))
{
    return existe(logon,
                  QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"),
                  {{QStringLiteral("NOME"), tabela}});
}

bool colunaExiste(TLogon &logon, const QString &tabela, const QString &coluna)
{
    return existe(logon,
                  QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                 ":TABELA AND RDB$FIELD_NAME = :COLUNA"),
                  {{QStringLiteral("TABELA"), tabela}, {QStringLiteral("COLUNA"), coluna}});
}

// The trigger as the creation script has it, replacing one that exists (an older body, or one
// left inactive, which so becomes active again).
QString gatilhoDoScript(const QString &nome)
{
    QString criar = ComandoDoScript(QStringLiteral("TRIGGER"), nome);
    criar.replace(0, QStringLiteral("CREATE TRIGGER").size(),
                  QStringLiteral("CREATE OR ALTER TRIGGER"));
    return criar;
}

// The tables, columns and index the totals need, as committed DDL (a column is only usable
// once committed); harmless to the running version until the trigger that uses them is in.
void prepararEstrutura(TLogon &logon)
{
    for (const QString &tabela : {QStringLiteral("ESTMES"), QStringLiteral("ESTSALDO")})
        if (!tabelaExiste(logon, tabela))
            logon.Executar(ComandoDoScript(QStringLiteral("TABLE"), tabela));
    const struct
    {
        const char *tabela;
        const char *coluna;
        const char *tipo;
    } colunas[] = {{"ESTMES", "ACUMENTRADA", "DOUBLE PRECISION"},
                   {"ESTMES", "ACUMSAIDA", "DOUBLE PRECISION"},
                   {"ESTSALDO", "ACUMENTRADA", "DOUBLE PRECISION"},
                   {"ESTSALDO", "ACUMSAIDA", "DOUBLE PRECISION"},
                   {"ESTSALDO", "ULTIMOMES", "INTEGER"}};
    for (const auto &c : colunas)
        if (!colunaExiste(logon, QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna)))
            logon.Executar(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                               .arg(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna),
                                    QString::fromLatin1(c.tipo)));
    if (!existe(logon, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME"),
                {{QStringLiteral("NOME"), QStringLiteral("IX_ESTMES_MES")}}))
        logon.Executar(ComandoDoScript(QStringLiteral("INDEX"), QStringLiteral("IX_ESTMES_MES")));
}

// After somarLedger: every code gets the months between its first and last dated month, the
// carried sums of each, and its last month and sums in ESTSALDO, whose balances are summed
// again from the ledger first. Inside the caller's transaction.
void acumular(TLogon &logon)
{
    logon.Executar(QStringLiteral("DELETE FROM ESTSALDO"));
    logon.Executar(QStringLiteral(
        "INSERT INTO ESTSALDO (CODIGO, SALDO, ACUMENTRADA, ACUMSAIDA) SELECT CODIGO, "
        "SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)), 0, 0 FROM ESTFIC WHERE CODIGO IS NOT "
        "NULL GROUP BY CODIGO"));
    // Variables are written ": NAME" (see the trigger ESTFIC_TOTAIS). The gap months go in
    // behind the cursor, which walks the codes and months in order.
    logon.Executar(QStringLiteral(
        "EXECUTE BLOCK AS "
        "DECLARE VARIABLE VCODIGO VARCHAR(14); DECLARE VARIABLE VMES INTEGER; "
        "DECLARE VARIABLE VENTRADA DOUBLE PRECISION; DECLARE VARIABLE VSAIDA DOUBLE PRECISION; "
        "DECLARE VARIABLE VANTERIOR VARCHAR(14); DECLARE VARIABLE VULTIMO INTEGER; "
        "DECLARE VARIABLE VACUMENTRADA DOUBLE PRECISION; "
        "DECLARE VARIABLE VACUMSAIDA DOUBLE PRECISION; "
        "BEGIN "
        "  VANTERIOR = NULL; "
        "  FOR SELECT CODIGO, MES, ENTRADA, SAIDA FROM ESTMES WHERE MES + 0 > 0 ORDER BY CODIGO, "
        "MES "
        "    INTO VCODIGO, VMES, VENTRADA, VSAIDA DO "
        "  BEGIN "
        "    IF (VANTERIOR IS DISTINCT FROM VCODIGO) THEN "
        "    BEGIN "
        "      IF (VANTERIOR IS NOT NULL) THEN "
        "        UPDATE ESTSALDO SET ACUMENTRADA = : VACUMENTRADA, ACUMSAIDA = : VACUMSAIDA, "
        "          ULTIMOMES = : VULTIMO WHERE CODIGO = : VANTERIOR; "
        "      VANTERIOR = VCODIGO; VACUMENTRADA = 0; VACUMSAIDA = 0; "
        "    END "
        "    ELSE "
        "    BEGIN "
        "      VULTIMO = IIF(MOD(VULTIMO, 100) = 12, VULTIMO + 89, VULTIMO + 1); "
        "      WHILE (VULTIMO < VMES) DO "
        "      BEGIN "
        "        INSERT INTO ESTMES (CODIGO, MES, ENTRADA, SAIDA, LINHAS, ACUMENTRADA, ACUMSAIDA) "
        "          VALUES (: VCODIGO, : VULTIMO, 0, 0, 0, : VACUMENTRADA, : VACUMSAIDA); "
        "        VULTIMO = IIF(MOD(VULTIMO, 100) = 12, VULTIMO + 89, VULTIMO + 1); "
        "      END "
        "    END "
        "    VACUMENTRADA = VACUMENTRADA + VENTRADA; VACUMSAIDA = VACUMSAIDA + VSAIDA; "
        "    UPDATE ESTMES SET ACUMENTRADA = : VACUMENTRADA, ACUMSAIDA = : VACUMSAIDA "
        "      WHERE CODIGO = : VCODIGO AND MES = : VMES; "
        "    VULTIMO = VMES; "
        "  END "
        "  IF (VANTERIOR IS NOT NULL) THEN "
        "    UPDATE ESTSALDO SET ACUMENTRADA = : VACUMENTRADA, ACUMSAIDA = : VACUMSAIDA, "
        "      ULTIMOMES = : VULTIMO WHERE CODIGO = : VANTERIOR; "
        "END"));
}

// Rebuilds the totals and the kept balances from the ledger and puts in both triggers, all in
// one transaction that alone writes the ledger meanwhile.
void refazer(TLogon &logon, const ProgressoTotais &progresso)
{
    prepararEstrutura(logon);
    comLedgerReservado(logon, [&] {
        logon.Executar(QStringLiteral("DELETE FROM ESTMES"));
        int total = 0;
        somarLedger(logon, progresso, total);
        acumular(logon);
        if (progresso)
            progresso(total, total);
        // Take effect with the commit, together with the sums: no change to the ledger can
        // fall between them, the ledger being reserved.
        logon.Executar(gatilhoDoScript(QStringLiteral("ESTFIC_SALDO")));
        logon.Executar(gatilhoDoScript(gatilho));
    });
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

QString CodigoComparavel(QString codigo)
{
    while (codigo.endsWith(QLatin1Char(' ')))
        codigo.chop(1);
    return codigo;
}

// The trigger `nome` is active (and its body holds `marca`). Asked before every balance: once a
// database has a table kept by a trigger it keeps it, so only the answer "not yet" is asked
// again.
static bool gatilhoAtivo(TLogon &logon, const QString &nome, QSet<QString> &prontos,
                         const QString &marca = {})
{
    const QString chave = logon.StringBanco();
    if (prontos.contains(chave))
        return true;
    QString consulta = QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :NOME "
                                      "AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0");
    QVariantMap parametros{{QStringLiteral("NOME"), nome}};
    if (!marca.isEmpty()) {
        consulta += QStringLiteral(" AND RDB$TRIGGER_SOURCE CONTAINING :MARCA");
        parametros.insert(QStringLiteral("MARCA"), marca);
    }
    const bool pronto = existe(logon, consulta, parametros);
    if (pronto)
        prontos.insert(chave);
    return pronto;
}

bool TotaisMensaisProntos(TLogon &logon)
{
    static QSet<QString> prontos;
    // The previous version's trigger kept the month's sums only, not the carried ones.
    return gatilhoAtivo(logon, gatilho, prontos, QStringLiteral("ACUMENTRADA"));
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
    refazer(logon, progresso);
    // The index a product's balance reads this month's rows by; without it the balance is only
    // slower, so a failure here is left for the next open.
    try {
        if (!existe(logon, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME"),
                    {{QStringLiteral("NOME"), QStringLiteral("IX_ESTFIC_CODIGO_DATA")}}))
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
    refazer(logon, progresso);
}

// The carried sums against the months' own sums (checked against the ledger before): every
// month from a code's first to its last, each carrying the sums up to its end, the last one's in
// ESTSALDO. One difference per code, the first found: every later month carries it on; none
// for a code whose months differ from the ledger already (the repair rebuilds both).
static void verificarAcumulados(TLogon &logon, std::vector<DiferencaTotais> &r)
{
    const auto difere = [](double esperado, double guardado) {
        return std::abs(esperado - guardado) > 1E-9 * (1 + std::abs(esperado));
    };
    struct Ultimo
    {
        double Entrada = 0;
        double Saida = 0;
        int Mes = 0;
    };
    std::map<QString, Ultimo> mantidos;
    const Consulta saldos =
        logon.Consultar(QStringLiteral("SELECT CODIGO, ACUMENTRADA, ACUMSAIDA, ULTIMOMES FROM "
                                       "ESTSALDO WHERE ULTIMOMES IS NOT NULL"));
    for (const QSqlRecord &l : saldos.linhas())
        mantidos[CodigoComparavel(l.value(0).toString())] = {
            l.value(1).toDouble(), l.value(2).toDouble(), l.value(3).toInt()};
    const Consulta linhas = logon.Consultar(
        QStringLiteral("SELECT CODIGO, MES, ENTRADA, SAIDA, ACUMENTRADA, ACUMSAIDA FROM ESTMES "
                       "WHERE MES + 0 > 0 ORDER BY CODIGO, MES"));
    QSet<QString> meses;
    for (const DiferencaTotais &d : r)
        meses.insert(CodigoComparavel(d.Codigo));
    QString codigo;
    Ultimo esperado;
    bool achada = false;
    const auto diferenca = [&](int mes, double entrada, double saida) {
        if (achada || meses.contains(codigo))
            return;
        achada = true;
        DiferencaTotais d;
        d.Codigo = codigo;
        d.Mes = mes;
        d.Acumulado = true;
        d.EntradaLedger = esperado.Entrada;
        d.SaidaLedger = esperado.Saida;
        d.EntradaTotais = entrada;
        d.SaidaTotais = saida;
        r.push_back(d);
    };
    const auto fecharCodigo = [&] {
        const auto k = mantidos.find(codigo);
        const Ultimo guardado = k == mantidos.end() ? Ultimo{} : k->second;
        if (k == mantidos.end() || guardado.Mes != esperado.Mes ||
            difere(esperado.Entrada, guardado.Entrada) || difere(esperado.Saida, guardado.Saida))
            diferenca(esperado.Mes, guardado.Entrada, guardado.Saida);
        if (k != mantidos.end())
            mantidos.erase(k);
    };
    for (const QSqlRecord &l : linhas.linhas()) {
        const QString c = CodigoComparavel(l.value(0).toString());
        const int mes = l.value(1).toInt();
        if (c != codigo) {
            if (!codigo.isNull())
                fecharCodigo();
            codigo = c;
            esperado = {};
            achada = false;
        } else {
            const int seguinte = mesSeguinte(esperado.Mes);
            if (mes != seguinte)
                diferenca(seguinte, 0, 0);
        }
        esperado.Entrada += l.value(2).toDouble();
        esperado.Saida += l.value(3).toDouble();
        esperado.Mes = mes;
        if (l.value(4).isNull() || l.value(5).isNull() ||
            difere(esperado.Entrada, l.value(4).toDouble()) ||
            difere(esperado.Saida, l.value(5).toDouble()))
            diferenca(mes, l.value(4).toDouble(), l.value(5).toDouble());
    }
    if (!codigo.isNull())
        fecharCodigo();
    // A last month kept for a code that has no months.
    for (const auto &[c, guardado] : mantidos) {
        codigo = c;
        esperado = {};
        achada = false;
        diferenca(guardado.Mes, guardado.Entrada, guardado.Saida);
    }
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
                       "ON T.CODIGO = L.CODIGO AND T.MES = L.MES WHERE T.CODIGO IS NULL OR "
                       "COALESCE(L.LINHAS, 0) <> T.LINHAS OR ") +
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
    if (TotaisMensaisProntos(logon))
        verificarAcumulados(logon, r);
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
    // One product's months along the primary key ("MES + 0"), every product's along the month.
    QString texto = QStringLiteral("SELECT CODIGO, MES, ENTRADA, SAIDA FROM ESTMES WHERE ");
    if (!codigo.trimmed().isEmpty()) {
        texto +=
            QStringLiteral("CODIGO = :CODIGO AND MES + 0 BETWEEN :DE AND :ATE AND MES + 0 > 0 ");
        p.insert(QStringLiteral("CODIGO"), codigo.trimmed());
    } else {
        texto += QStringLiteral("MES BETWEEN :DE AND :ATE AND MES > 0 ");
    }
    texto += QStringLiteral("AND LINHAS > 0 ");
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

namespace {

// What a sum reads from the rows of one month (ESTMES M at that month, ESTSALDO K of the codes
// whose last month is before it): the sums carried to its end, to its start, or its own.
enum class Leitura { Fim, Inicio, Mes };

} // namespace

TabelaSomas TabelaSomasPorMes(const std::vector<SomaPeriodo> &somas, bool comTodosOsProdutos)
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
    // A quantity of columns `e` and `s` of one row.
    const auto quantidade = [](QuantidadeLedger q, const QString &e, const QString &s) {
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
    const auto doLedger = [&](QuantidadeLedger q) {
        return quantidade(q,
                          QStringLiteral("CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END"),
                          QStringLiteral("CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END"));
    };
    const auto doMes = [&](QuantidadeLedger q, Leitura l) {
        switch (l) {
        case Leitura::Fim:
            return quantidade(q, QStringLiteral("M.ACUMENTRADA"), QStringLiteral("M.ACUMSAIDA"));
        case Leitura::Inicio:
            return quantidade(q, QStringLiteral("(M.ACUMENTRADA - M.ENTRADA)"),
                              QStringLiteral("(M.ACUMSAIDA - M.SAIDA)"));
        case Leitura::Mes:
            break;
        }
        return quantidade(q, QStringLiteral("M.ENTRADA"), QStringLiteral("M.SAIDA"));
    };
    const auto doSaldo = [&](QuantidadeLedger q) {
        return quantidade(q, QStringLiteral("K.ACUMENTRADA"), QStringLiteral("K.ACUMSAIDA"));
    };
    const QString zero = QStringLiteral("CAST(0 AS DOUBLE PRECISION)");
    const auto n0 = somas.size();

    // One part per month read, with one expression per sum for its ESTMES rows (m) and its
    // ESTSALDO rows (k); empty is 0. Key `todos`: the codes' sums over every dated row
    // (ESTSALDO alone); key 0: the rows without a date (ESTMES alone).
    constexpr int todos = 999999;
    struct Parte
    {
        std::vector<QString> m, k;
    };
    std::map<int, Parte> partes;
    const auto parte = [&](int mes) -> Parte & {
        Parte &p = partes[mes];
        if (p.m.empty()) {
            p.m.assign(n0, QString());
            p.k.assign(n0, QString());
        }
        return p;
    };
    struct Fechamento
    {
        std::size_t soma;
        int mes;
    };
    std::vector<Fechamento> fechamentos;

    QString colunasLedger;
    QString colunasZero;
    QString colunasFora;
    std::vector<Borda> todasAsBordas;
    for (std::size_t i = 0; i < n0; ++i) {
        const SomaPeriodo &s = somas[i];
        const QString sufixo = QStringLiteral(" AS ") + s.Coluna;
        colunasZero += QStringLiteral(", ") + zero + sufixo;
        colunasFora += QStringLiteral(", SUM(X.") + s.Coluna + QStringLiteral(")") + sufixo;
        // Whole months of the days De..Ate from the totals, the rest from the ledger.
        std::optional<std::pair<int, int>> meses;
        std::vector<Borda> bordas;
        if (!s.De.isValid() && !s.Ate.isValid()) {
            // Every row, those without a date too.
            parte(todos).k[i] = doSaldo(s.Quantidade);
            parte(0).m[i] = doMes(s.Quantidade, Leitura::Mes);
        } else {
            const QDate primeiroInteiro =
                !s.De.isValid() || s.De.day() == 1 ? s.De : primeiroDia(s.De).addMonths(1);
            const QDate ultimoInteiro =
                !s.Ate.isValid() || ultimoDia(s.Ate) ? s.Ate : primeiroDia(s.Ate).addDays(-1);
            const int de = primeiroInteiro.isValid() ? ChaveMes(primeiroInteiro) : 0;
            const int ate = ultimoInteiro.isValid() ? ChaveMes(ultimoInteiro) : todos;
            if (de == 0 || ate == todos || de <= ate) {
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
            const auto [de, ate] = *meses;
            if (de == ate) {
                parte(de).m[i] = doMes(s.Quantidade, Leitura::Mes);
            } else {
                // Up to the end of `ate`, less what was carried to the start of `de`.
                if (ate == todos)
                    parte(todos).k[i] = doSaldo(s.Quantidade);
                else
                    fechamentos.push_back({i, ate});
                if (de != 0) {
                    Parte &p = parte(de);
                    p.m[i] = QStringLiteral("-") + doMes(s.Quantidade, Leitura::Inicio);
                    p.k[i] = QStringLiteral("-") + doSaldo(s.Quantidade);
                }
            }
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
                             QStringLiteral(" THEN ") + doLedger(s.Quantidade) +
                             QStringLiteral(" ELSE 0 END)") + sufixo;
        } else {
            colunasLedger += QStringLiteral(", ") + zero + sufixo;
        }
    }
    // What was carried to the end of a month is what the next one starts with: read where a
    // month is read already, so that a month's report reads that month alone.
    for (const Fechamento &f : fechamentos) {
        const QuantidadeLedger q = somas[f.soma].Quantidade;
        const int seguinte = mesSeguinte(f.mes);
        const bool noSeguinte = partes.count(seguinte) && partes[seguinte].m[f.soma].isEmpty();
        Parte &p = parte(noSeguinte ? seguinte : f.mes);
        p.m[f.soma] = doMes(q, noSeguinte ? Leitura::Inicio : Leitura::Fim);
        p.k[f.soma] = doSaldo(q);
    }

    const auto colunas = [&](const std::vector<QString> &expressoes) {
        QString c;
        for (std::size_t i = 0; i < n0; ++i)
            c += QStringLiteral(", ") + (expressoes[i].isEmpty() ? zero : expressoes[i]) +
                 QStringLiteral(" AS ") + somas[i].Coluna;
        return c;
    };
    const auto algumaExpressao = [](const std::vector<QString> &expressoes) {
        return std::any_of(expressoes.begin(), expressoes.end(),
                           [](const QString &e) { return !e.isEmpty(); });
    };
    QStringList selecoes;
    for (const auto &[mes, p] : partes) {
        if (mes != todos && algumaExpressao(p.m))
            selecoes << QStringLiteral("SELECT M.CODIGO") + colunas(p.m) +
                            QStringLiteral(" FROM ESTMES M WHERE M.MES = ") + parametro(mes);
        if (mes != 0 && algumaExpressao(p.k))
            selecoes << QStringLiteral("SELECT K.CODIGO") + colunas(p.k) +
                            QStringLiteral(" FROM ESTSALDO K WHERE K.ULTIMOMES ") +
                            (mes == todos ? QStringLiteral("IS NOT NULL")
                                          : QStringLiteral("< ") + parametro(mes));
    }
    if (!todasAsBordas.empty()) {
        QString onde;
        for (const Borda &b : todasAsBordas) {
            if (!onde.isEmpty())
                onde += QStringLiteral(" OR ");
            onde += predicado(b);
        }
        // "|| ''": grouped after one pass over the edge days, not along the CODIGO index.
        selecoes << QStringLiteral("SELECT E.CODIGO || ''") + colunasLedger +
                        QStringLiteral(" FROM ESTFIC E WHERE (") + onde +
                        QStringLiteral(") AND E.CODIGO IS NOT NULL GROUP BY 1");
    }
    // One month's rows hold each code once (ESTMES has the month only between a code's first and
    // last month, ESTSALDO's rows are the codes whose last month is before it): no grouping.
    const bool umaLinhaPorCodigo =
        partes.size() == 1 && partes.begin()->first != 0 && todasAsBordas.empty();
    if (comTodosOsProdutos && umaLinhaPorCodigo)
        t.Juncao = QStringLiteral("LEFT JOIN");
    else if (comTodosOsProdutos)
        selecoes << QStringLiteral("SELECT P.CODIGO") + colunasZero +
                        QStringLiteral(" FROM PRODUTOS P WHERE P.CODIGO IS NOT NULL");
    if (selecoes.isEmpty())
        selecoes << QStringLiteral("SELECT CAST(NULL AS VARCHAR(14)) AS CODIGO") + colunasZero +
                        QStringLiteral(" FROM RDB$DATABASE WHERE 1 = 0");
    const QString partesUnidas = selecoes.join(QStringLiteral(" UNION ALL "));
    t.Texto = umaLinhaPorCodigo
                  ? QStringLiteral("(") + partesUnidas + QStringLiteral(") S")
                  : QStringLiteral("(SELECT X.CODIGO") + colunasFora + QStringLiteral(" FROM (") +
                        partesUnidas + QStringLiteral(") X GROUP BY 1) S");
    return t;
}

} // namespace data
