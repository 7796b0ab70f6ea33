#include "data/LogonEstoque.h"
#include "data/ConsultaSomasLedger.h"
#include "data/ErroDados.h"
#include "data/LeituraRelatorio.h"
#include "data/TotaisMensais.h"
#include "platform/Relogio.h"

#include <QHash>
#include <QSqlRecord>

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

// One balance per product over the days De..Ate, every product listed (a product without rows
// gets 0): whole months from the monthly totals, the edge days from the ledger; without totals
// the ledger summed by code in one pass, `filtro` choosing its rows.
TabelaSomas saldoDeTodos(TLogon &logon, const QString &coluna, const QDate &de, const QDate &ate,
                         const QString &filtro, const QVariantMap &parametros)
{
    if (TotaisMensaisProntos(logon))
        return TabelaSomasPorMes({{coluna, QuantidadeLedger::Movimento, de, ate}}, true);
    return {TabelaSomasLedger({{coluna, somaMovimento}}, filtro, true), parametros};
}

// The sums of `somas` (one row per code) by code.
QHash<QString, double> somasPorCodigo(TLogon &logon, const TabelaSomas &somas,
                                      const QString &coluna)
{
    const Consulta c = logon.Consultar(QStringLiteral("SELECT S.CODIGO, S.") + coluna +
                                           QStringLiteral(" FROM ") + somas.Texto,
                                       somas.Parametros);
    QHash<QString, double> r;
    r.reserve(c.totalRegistros());
    for (const QSqlRecord &l : c.linhas())
        r.insert(CodigoComparavel(l.value(0).toString()), l.value(1).toDouble());
    return r;
}

void definirParametros(Consulta *AQuery, const QVariantMap &parametros)
{
    for (auto i = parametros.begin(); i != parametros.end(); ++i)
        AQuery->definirParametro(i.key(), i.value());
}

} // namespace

void AbrirInventarioEstoque(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataReferencia,
                            int ACodigoGrupo)
{
    exigirConsulta(AQuery, "A consulta de inventario nao foi informada.");
    const QDate dia = ADataReferencia.date();
    const QString produtos =
        QStringLiteral("P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, P.MEDIO, P.CUSTO, P.VALOR");
    const QString grupo =
        ACodigoGrupo > 0 ? QStringLiteral("WHERE P.CLASSE = :CLASSE ") : QString();
    const QString agruparEOrdenar = QStringLiteral("GROUP BY ") + produtos +
                                    QStringLiteral(" ORDER BY P.CLASSE, P.NOME, P.CODIGO");
    if (TotaisMensaisProntos(ALogon)) {
        // The products grouped as the left join to the ledger groups them, the balances read
        // apart and laid on them here: Firebird would join them one index lookup at a time.
        // Identical product rows form one group and add the balance once for each of them.
        const QHash<QString, double> saldos = somasPorCodigo(
            ALogon,
            TabelaSomasPorMes({{QStringLiteral("ESTGERAL"), QuantidadeLedger::Movimento, {}, dia}}),
            QStringLiteral("ESTGERAL"));
        prepararLeitura(AQuery, ALogon.NomeConexao());
        AQuery->adicionarLinha(QStringLiteral("SELECT ") + produtos +
                               QStringLiteral(", CAST(COUNT(*) AS DOUBLE PRECISION) AS ESTGERAL "
                                              "FROM PRODUTOS P ") +
                               grupo + agruparEOrdenar);
        if (ACodigoGrupo > 0)
            AQuery->definirParametro(QStringLiteral("CLASSE"), QString::number(ACodigoGrupo));
        AQuery->abrir();
        AQuery->alterarColuna(QStringLiteral("ESTGERAL"), [&](const QSqlRecord &linha) {
            const QVariant codigo = linha.value(0);
            return QVariant(codigo.isNull()
                                ? 0.0
                                : linha.value(7).toDouble() *
                                      saldos.value(CodigoComparavel(codigo.toString())));
        });
        return;
    }
    const TabelaSomas somas = saldoDeTodos(ALogon, QStringLiteral("ESTGERAL"), {}, dia,
                                           QStringLiteral("E.DATA <= :DATA_REFERENCIA"),
                                           {{QStringLiteral("DATA_REFERENCIA"), dia}});
    prepararLeitura(AQuery, ALogon.NomeConexao());
    // Summed by code first, with every product; a product without rows gets the 0 its one
    // NULL row gave in a left join to the ledger.
    AQuery->adicionarLinha(QStringLiteral("SELECT ") + produtos +
                           QStringLiteral(", COALESCE(SUM(S.ESTGERAL), 0) AS ESTGERAL FROM "
                                          "PRODUTOS P ") +
                           somas.Juncao + QLatin1Char(' ') + somas.Texto +
                           QStringLiteral(" ON S.CODIGO = P.CODIGO ") + grupo + agruparEOrdenar);
    definirParametros(AQuery, somas.Parametros);
    if (ACodigoGrupo > 0)
        AQuery->definirParametro(QStringLiteral("CLASSE"), QString::number(ACodigoGrupo));
    AQuery->abrir();
}

void AbrirProdutosContagemEstoque(TLogon &ALogon, Consulta *AQuery, int ACodigoGrupo,
                                  bool ASomenteComSaldo, bool AOrdenarPorCodigo)
{
    exigirConsulta(AQuery, "A consulta de produtos para contagem nao foi informada.");
    // The count shows the balance every other screen shows: the ledger from 1901 to today.
    const QDate de(1901, 1, 1);
    const QDate ate = platform::Relogio::hoje();
    const TabelaSomas somas =
        saldoDeTodos(ALogon, QStringLiteral("ESTOQUE"), de, ate,
                     QStringLiteral("E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
                     {{QStringLiteral("DATA_INICIAL"), de}, {QStringLiteral("DATA_FINAL"), ate}});
    prepararLeitura(AQuery, ALogon.NomeConexao());
    const QString saldo = QStringLiteral("COALESCE(SUM(S.ESTOQUE), 0)");
    AQuery->adicionarLinha(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.FORNECEDOR, P.UNIDADE, P.LOCACAO, P.CLASSE, ") +
        saldo +
        QStringLiteral(" AS ESTOQUE, P.MINIMO, P.REFERENCIA, P.COR, P.NUMERO FROM PRODUTOS P ") +
        somas.Juncao + QLatin1Char(' ') + somas.Texto +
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
    definirParametros(AQuery, somas.Parametros);
    if (ACodigoGrupo > 0)
        AQuery->definirParametro(QStringLiteral("CLASSE"), QString::number(ACodigoGrupo));
    AQuery->abrir();
}

} // namespace data
