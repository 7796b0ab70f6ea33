/*
 * Builds the report queries: company header, choice lists, period balances by group and by
 * supplier, exits per cost centre, client movements, entries and exits, minimum stock, expiry, the
 * general listing, the product card, registries and logs. Each opener refuses a null query, checks
 * the period, readies the query with prepararLeitura, appends the text piece by piece, binds
 * parameters and opens it. Period balances come from somasDoPeriodo, which returns a TabelaSomas
 * joined under the alias S; its Parametros must be bound once the text is complete. Quantities are
 * compared through SomaNaEscala, so zero and below-minimum tests are decided in decimal.
 */
#include "data/LogonRelatorios.h"
#include "data/ConsultaSomasLedger.h"
#include "data/ErroDados.h"
#include "data/LeituraRelatorio.h"
#include "data/TotaisMensais.h"

namespace data {

namespace {

void verificarPeriodo(const QDate &inicio, const QDate &fim)
{
    // Equal dates pass, giving a one-day period.
    if (inicio > fim)
        throw ErroDados(QStringLiteral("A data inicial nao pode ser maior que a data final."));
}

// A NULL entry or exit counts as 0, so ENTRADA 5 with SAIDA NULL gives 5 rather than NULL.
const QString quantidadeMovimento =
    QStringLiteral("(CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END - "
                   "CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END)");
// Rows dated before the period add to the opening balance; the next two sums take only rows inside
// the period.
const QString somaAnterior = QStringLiteral("SUM(CASE WHEN E.DATA < :DATA_INICIAL THEN ") +
                             quantidadeMovimento + QStringLiteral(" ELSE 0 END)");
const QString somaEntradas =
    QStringLiteral("SUM(CASE WHEN E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL THEN "
                   "CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END ELSE 0 END)");
const QString somaSaidas =
    QStringLiteral("SUM(CASE WHEN E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL THEN "
                   "CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END ELSE 0 END)");

// Opening balance, entries and exits of the period for every code: whole months from the
// monthly totals and the edge days from the ledger; without totals, the ledger summed in one
// pass (rows after the end of the period add nothing to any of the three sums).
TabelaSomas somasDoPeriodo(TLogon &logon, const QDate &inicio, const QDate &fim)
{
    // With monthly totals, the opening balance runs from no start up to the day before the period,
    // so a period starting on the 10th opens with everything through the 9th.
    if (TotaisMensaisProntos(logon))
        return TabelaSomasPorMes(
            {{QStringLiteral("ESTOQUE"), QuantidadeLedger::Movimento, {}, inicio.addDays(-1)},
             {QStringLiteral("ENTRADA"), QuantidadeLedger::Entrada, inicio, fim},
             {QStringLiteral("SAIDA"), QuantidadeLedger::Saida, inicio, fim}},
            false);
    // Without totals, DATA_INICIAL and DATA_FINAL are returned as named parameters for the caller
    // to bind with the rest.
    return {TabelaSomasLedger({{QStringLiteral("ESTOQUE"), somaAnterior},
                               {QStringLiteral("ENTRADA"), somaEntradas},
                               {QStringLiteral("SAIDA"), somaSaidas}},
                              QStringLiteral("E.DATA <= :DATA_FINAL")),
            {{QStringLiteral("DATA_INICIAL"), inicio}, {QStringLiteral("DATA_FINAL"), fim}}};
}

void definirParametros(Consulta *AQuery, const QVariantMap &parametros)
{
    // Each map entry is bound under its own key.
    for (auto i = parametros.begin(); i != parametros.end(); ++i)
        AQuery->definirParametro(i.key(), i.value());
}

// A product is listed when any of its three sums is not zero, in decimal.
const QString algumaSomaDoPeriodo =
    QStringLiteral("HAVING (") + SomaNaEscala(QStringLiteral("SUM(S.ESTOQUE)"), EscalaQuantidade) +
    QStringLiteral(" <> 0 OR ") + SomaNaEscala(QStringLiteral("SUM(S.ENTRADA)"), EscalaQuantidade) +
    QStringLiteral(" <> 0 OR ") + SomaNaEscala(QStringLiteral("SUM(S.SAIDA)"), EscalaQuantidade) +
    QStringLiteral(" <> 0) ");

void definirPeriodo(Consulta *AQuery, const QDate &inicio, const QDate &fim)
{
    // Only the two period parameters, for statements that name them.
    AQuery->definirParametro(QStringLiteral("DATA_INICIAL"), inicio);
    AQuery->definirParametro(QStringLiteral("DATA_FINAL"), fim);
}

} // namespace

void AbrirEmpresaRelatorio(TLogon &ALogon, Consulta *AQuery)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta da empresa nao foi informada."));
    // The first company row, for report headers.
    prepararLeitura(AQuery, ALogon.NomeConexao());
    AQuery->adicionarLinha(QStringLiteral(
        "SELECT FIRST 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL FROM EMPRESA"));
    AQuery->abrir();
}

void AbrirGruposBalancete(TLogon &ALogon, Consulta *AQuery)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta de grupos nao foi informada."));
    prepararLeitura(AQuery, ALogon.NomeConexao());
    // Groups from TIPOS by name, then code, so groups with the same name keep a fixed order.
    AQuery->adicionarLinha(QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY NOME, CODIGO"));
    AQuery->abrir();
}

void AbrirGruposListagemGeral(TLogon &ALogon, Consulta *AQuery)
{
    // The general listing offers the same group list as the balance.
    AbrirGruposBalancete(ALogon, AQuery);
}

void AbrirBalanceteMensal(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                          const QDateTime &ADataFinal, int ACodigoGrupo)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta do balancete nao foi informada."));
    const QDate inicio = ADataInicial.date();
    const QDate fim = ADataFinal.date();
    verificarPeriodo(inicio, fim);
    // The sums are built before the query is readied, and their text is pasted into the statement
    // below.
    const TabelaSomas somas = somasDoPeriodo(ALogon, inicio, fim);
    prepararLeitura(AQuery, ALogon.NomeConexao());
    // The sums per code first (TotaisMensais.h, ConsultaSomasLedger.h), then the products.
    AQuery->adicionarLinha(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.CLASSE, P.FORNECEDOR, P.UNIDADE, P.VALOR, "
                       "P.CUSTO, T.NOME AS GRUPO_NOME, SUM(S.ESTOQUE) AS ESTOQUE, "
                       "SUM(S.ENTRADA) AS ENTRADA, SUM(S.SAIDA) AS SAIDA FROM PRODUTOS P JOIN ") +
        somas.Texto + QStringLiteral(" ON S.CODIGO = P.CODIGO LEFT JOIN TIPOS T ON T.CODIGO = ") +
        ClasseProdutoComoCodigo() + QStringLiteral(" "));
    // The group filter compares P.CLASSE as text, so group 7 is bound as '7'.
    if (ACodigoGrupo > 0)
        AQuery->adicionarLinha(QStringLiteral("WHERE P.CLASSE = :CLASSE "));
    AQuery->adicionarLinha(QStringLiteral("GROUP BY P.CODIGO, P.NOME, P.CLASSE, P.FORNECEDOR, "
                                          "P.UNIDADE, P.VALOR, P.CUSTO, T.NOME "));
    // A product is dropped when its opening balance, entries and exits are all zero in decimal.
    AQuery->adicionarLinha(algumaSomaDoPeriodo);
    AQuery->adicionarLinha(QStringLiteral("ORDER BY P.CLASSE, P.NOME, P.CODIGO"));
    // Bound after the whole text is in place, with the group parameter added only when its
    // condition was written.
    definirParametros(AQuery, somas.Parametros);
    if (ACodigoGrupo > 0)
        AQuery->definirParametro(QStringLiteral("CLASSE"), QString::number(ACodigoGrupo));
    AQuery->abrir();
}

namespace {

// The choice lists of the guided screens: CODIGO and NOME by name, then code.
void abrirLista(Consulta *AQuery, const QString &nomeConexao, const QString &ausente,
                const QString &texto)
{
    // A null query is refused with the message each caller passes.
    if (!AQuery)
        throw ErroDados(ausente);
    prepararLeitura(AQuery, nomeConexao);
    AQuery->adicionarLinha(texto);
    AQuery->abrir();
}

// Only the program's own column names reach the statement text.
QString colunaValor(int ATipoValor)
{
    // 1 picks the sale price, 2 the average cost, and any other number, 0 included, the cost.
    return ATipoValor == 1   ? QStringLiteral("P.VALOR")
           : ATipoValor == 2 ? QStringLiteral("P.MEDIO")
                             : QStringLiteral("P.CUSTO");
}

} // namespace

void AbrirFornecedoresBalancete(TLogon &ALogon, Consulta *AQuery)
{
    abrirLista(AQuery, ALogon.NomeConexao(),
               QStringLiteral("A consulta de fornecedores nao foi informada."),
               QStringLiteral("SELECT CODIGO, NOME FROM FORNECEDOR ORDER BY NOME, CODIGO"));
}

void AbrirCentrosCustoBalancete(TLogon &ALogon, Consulta *AQuery)
{
    abrirLista(AQuery, ALogon.NomeConexao(),
               QStringLiteral("A consulta de centros de custo nao foi informada."),
               QStringLiteral("SELECT CODIGO, GENERO AS NOME FROM GENERO ORDER BY GENERO, CODIGO"));
}

void AbrirClientesBalancete(TLogon &ALogon, Consulta *AQuery)
{
    abrirLista(AQuery, ALogon.NomeConexao(),
               QStringLiteral("A consulta de clientes nao foi informada."),
               QStringLiteral("SELECT CODIGO, NOME FROM CLIENTES ORDER BY NOME, CODIGO"));
}

void AbrirBalanceteFornecedor(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                              const QDateTime &ADataFinal, int ACodigoFornecedor)
{
    // Same flow as the monthly balance, grouping by supplier and joining the supplier's name.
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta do balancete nao foi informada."));
    const QDate inicio = ADataInicial.date();
    const QDate fim = ADataFinal.date();
    verificarPeriodo(inicio, fim);
    const TabelaSomas somas = somasDoPeriodo(ALogon, inicio, fim);
    prepararLeitura(AQuery, ALogon.NomeConexao());
    // Summed by code first, as the monthly balance is.
    AQuery->adicionarLinha(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.FORNECEDOR, P.REFERENCIA, P.CUSTO, "
                       "F.NOME AS NOMEFORNE, SUM(S.ESTOQUE) AS ESTOQUE, SUM(S.ENTRADA) AS "
                       "ENTRADA, SUM(S.SAIDA) AS SAIDA FROM PRODUTOS P JOIN ") +
        somas.Texto +
        QStringLiteral(" ON S.CODIGO = P.CODIGO LEFT JOIN FORNECEDOR F ON F.CODIGO = "
                       "P.FORNECEDOR "));
    // The supplier filter compares P.FORNECEDOR with the code bound as an integer.
    if (ACodigoFornecedor > 0)
        AQuery->adicionarLinha(QStringLiteral("WHERE P.FORNECEDOR = :FORNECEDOR "));
    AQuery->adicionarLinha(QStringLiteral("GROUP BY P.CODIGO, P.NOME, P.FORNECEDOR, P.REFERENCIA, "
                                          "P.CUSTO, F.NOME "));
    AQuery->adicionarLinha(algumaSomaDoPeriodo);
    AQuery->adicionarLinha(QStringLiteral("ORDER BY P.FORNECEDOR, P.NOME, P.CODIGO"));
    definirParametros(AQuery, somas.Parametros);
    if (ACodigoFornecedor > 0)
        AQuery->definirParametro(QStringLiteral("FORNECEDOR"), ACodigoFornecedor);
    AQuery->abrir();
}

void AbrirSaidasCentroCusto(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                            const QDateTime &ADataFinal, int ACodigoCentro, int ATipoValor)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta de saidas nao foi informada."));
    const QDate inicio = ADataInicial.date();
    const QDate fim = ADataFinal.date();
    verificarPeriodo(inicio, fim);
    prepararLeitura(AQuery, ALogon.NomeConexao());
    // The chosen price column is pasted into the SELECT, the NULL-to-0 expression and the GROUP BY
    // alike.
    const QString v = colunaValor(ATipoValor);
    const QString unitario = QStringLiteral("(CASE WHEN ") + v +
                             QStringLiteral(" IS NULL THEN 0 ELSE ") + v + QStringLiteral(" END)");
    const QString saidas = QStringLiteral("SUM(CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END)");
    // Only exit rows (SAIDA > 0) inside the period count; the LEFT JOIN keeps a cost centre
    // missing from GENERO, with CENTRO_NOME as NULL.
    AQuery->adicionarLinha(QStringLiteral("SELECT E.CCUSTO, G.GENERO AS CENTRO_NOME, P.CODIGO, "
                                          "P.NOME, ") +
                           unitario + QStringLiteral(" AS VALOR_UNITARIO, ") + saidas +
                           QStringLiteral(" AS SAIDA FROM ESTFIC E "
                                          "JOIN PRODUTOS P ON P.CODIGO = E.CODIGO "
                                          "LEFT JOIN GENERO G ON G.CODIGO = E.CCUSTO "
                                          "WHERE E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL "
                                          "AND E.SAIDA > 0 "));
    if (ACodigoCentro > 0)
        AQuery->adicionarLinha(QStringLiteral("AND E.CCUSTO = :CCUSTO "));
    // The price column is grouped because it is selected outside any aggregate.
    AQuery->adicionarLinha(QStringLiteral("GROUP BY E.CCUSTO, G.GENERO, P.CODIGO, P.NOME, ") + v +
                           QStringLiteral(" "));
    // A group whose exits sum to zero in decimal is left out.
    AQuery->adicionarLinha(QStringLiteral("HAVING ") + SomaNaEscala(saidas, EscalaQuantidade) +
                           QStringLiteral(" <> 0 "));
    AQuery->adicionarLinha(QStringLiteral("ORDER BY E.CCUSTO, P.NOME, P.CODIGO"));
    definirPeriodo(AQuery, inicio, fim);
    if (ACodigoCentro > 0)
        AQuery->definirParametro(QStringLiteral("CCUSTO"), ACodigoCentro);
    AQuery->abrir();
}

void AbrirMovimentosCliente(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                            const QDateTime &ADataFinal, int ACodigoCliente, int ATipoValor)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta de movimentos nao foi informada."));
    // A client is required: zero or a negative code is refused before the query is readied.
    if (ACodigoCliente <= 0)
        throw ErroDados(QStringLiteral("O cliente nao foi informado."));
    const QDate inicio = ADataInicial.date();
    const QDate fim = ADataFinal.date();
    verificarPeriodo(inicio, fim);
    prepararLeitura(AQuery, ALogon.NomeConexao());
    const QString v = colunaValor(ATipoValor);
    // One row per ledger movement of the client in the period, with the chosen unit price of its
    // product, ordered by date and ID.
    AQuery->adicionarLinha(
        QStringLiteral("SELECT E.ID, E.CODIGO, E.DATA, E.HISTORICO, E.ENTRADA, E.SAIDA, P.NOME, "
                       "P.UNIDADE, P.LOCACAO, (CASE WHEN ") +
        v + QStringLiteral(" IS NULL THEN 0 ELSE ") + v +
        QStringLiteral(" END) AS VALOR_UNITARIO FROM ESTFIC E "
                       "LEFT JOIN PRODUTOS P ON P.CODIGO = E.CODIGO "
                       "WHERE E.CLIENTE = :CLIENTE "
                       "AND E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL ORDER BY E.DATA, E.ID"));
    AQuery->definirParametro(QStringLiteral("CLIENTE"), ACodigoCliente);
    definirPeriodo(AQuery, inicio, fim);
    AQuery->abrir();
}

namespace {

void abrirEntradasOuSaidas(Consulta *AQuery, const QString &nomeConexao, const QString &ausente,
                           const QString &primeiraLinha, const QDateTime &ADataInicial,
                           const QDateTime &ADataFinal, int ANFiscal)
{
    if (!AQuery)
        throw ErroDados(ausente);
    const QDate inicio = ADataInicial.date();
    const QDate fim = ADataFinal.date();
    verificarPeriodo(inicio, fim);
    prepararLeitura(AQuery, nomeConexao);
    // The first line ends with the date condition, so the optional invoice filter can follow it
    // with AND.
    AQuery->adicionarLinha(primeiraLinha);
    // Zero or a negative invoice number means every invoice.
    if (ANFiscal > 0)
        AQuery->adicionarLinha(QStringLiteral("AND E.NFISCAL = :NFISCAL "));
    AQuery->adicionarLinha(QStringLiteral("ORDER BY E.DATA, E.CODIGO, E.NFISCAL"));
    definirPeriodo(AQuery, inicio, fim);
    if (ANFiscal > 0)
        AQuery->definirParametro(QStringLiteral("NFISCAL"), ANFiscal);
    AQuery->abrir();
}

} // namespace

void AbrirEntradasEstoque(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                          const QDateTime &ADataFinal, int ANFiscal)
{
    // Rows with ENTRADA <> 0, negative ones included; a NULL ENTRADA fails the test and is left
    // out.
    abrirEntradasOuSaidas(
        AQuery, ALogon.NomeConexao(), QStringLiteral("A consulta de entradas nao foi informada."),
        QStringLiteral("SELECT E.CODIGO, E.DATA, E.ENTRADA, E.SAIDA, E.VALOR, E.NFISCAL, "
                       "E.HISTORICO, P.NOME AS PRODUTO_NOME, P.LOCACAO AS LOCACAO FROM ESTFIC E "
                       "LEFT JOIN PRODUTOS P ON P.CODIGO = E.CODIGO WHERE E.ENTRADA <> 0 "
                       "AND E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL "),
        ADataInicial, ADataFinal, ANFiscal);
}

void AbrirSaidasEstoque(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataInicial,
                        const QDateTime &ADataFinal, int ANFiscal)
{
    // Same filter on SAIDA, carrying the product's sale price as VENDA.
    abrirEntradasOuSaidas(
        AQuery, ALogon.NomeConexao(), QStringLiteral("A consulta de saidas nao foi informada."),
        QStringLiteral("SELECT E.CODIGO, E.DATA, E.ENTRADA, E.SAIDA, E.VALOR, E.NFISCAL, "
                       "E.HISTORICO, P.NOME AS PRODUTO_NOME, P.VALOR AS VENDA FROM ESTFIC E "
                       "LEFT JOIN PRODUTOS P ON P.CODIGO = E.CODIGO WHERE E.SAIDA <> 0 "
                       "AND E.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL "),
        ADataInicial, ADataFinal, ANFiscal);
}

void AbrirProdutosEstoqueMinimo(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataReferencia,
                                int ACodigoGrupo)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta de estoque minimo nao foi informada."));
    // With totals, the balance at the reference date comes from TabelaSomasPorMes; otherwise it is
    // summed straight from the ledger.
    const bool comTotais = TotaisMensaisProntos(ALogon);
    prepararLeitura(AQuery, ALogon.NomeConexao());
    QString saldo;
    if (comTotais) {
        // Every product gets a row of sums, as the left join to the ledger gave it one.
        const TabelaSomas somas = TabelaSomasPorMes(
            {{QStringLiteral("ESTGERAL"), QuantidadeLedger::Movimento, {}, ADataReferencia.date()}},
            true);
        // A product with no sums still gets 0 rather than NULL.
        saldo = QStringLiteral("COALESCE(SUM(S.ESTGERAL), 0)");
        AQuery->adicionarLinha(QStringLiteral("SELECT P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, "
                                              "P.MINIMO, P.CUSTO, ") +
                               saldo + QStringLiteral(" AS ESTGERAL FROM PRODUTOS P ") +
                               somas.Juncao + QLatin1Char(' ') + somas.Texto +
                               QStringLiteral(" ON S.CODIGO = P.CODIGO WHERE P.MINIMO <> 0 "));
        definirParametros(AQuery, somas.Parametros);
    } else {
        // The reference-date limit sits in the join's ON clause rather than in WHERE, so a product
        // without movements up to then stays in the list with a balance of 0.
        saldo = QStringLiteral("COALESCE(SUM(") + quantidadeMovimento + QStringLiteral("), 0)");
        AQuery->adicionarLinha(QStringLiteral("SELECT P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, "
                                              "P.MINIMO, P.CUSTO, ") +
                               saldo +
                               QStringLiteral(" AS ESTGERAL FROM PRODUTOS P LEFT JOIN ESTFIC E ON "
                                              "E.CODIGO = P.CODIGO AND E.DATA <= "
                                              ":DATA_REFERENCIA WHERE P.MINIMO <> 0 "));
        AQuery->definirParametro(QStringLiteral("DATA_REFERENCIA"), ADataReferencia.date());
    }
    // Here the group is matched through ClasseProdutoComoCodigo and bound as an integer, unlike
    // the balance, which compares P.CLASSE as text.
    if (ACodigoGrupo > 0)
        AQuery->adicionarLinha(QStringLiteral("AND ") + ClasseProdutoComoCodigo() +
                               QStringLiteral(" = :CLASSE "));
    AQuery->adicionarLinha(QStringLiteral("GROUP BY P.CODIGO, P.NOME, P.UNIDADE, P.CLASSE, "
                                          "P.MINIMO, P.CUSTO "));
    // Decided in decimal: a balance of 0,1 + 0,2 - 0,3 is 0, and 0,3 is not below a minimum of
    // 0,3.
    AQuery->adicionarLinha(
        QStringLiteral("HAVING ") + SomaNaEscala(saldo, EscalaQuantidade) + QStringLiteral(" < ") +
        SomaNaEscala(QStringLiteral("P.MINIMO"), EscalaQuantidade) + QStringLiteral(" "));
    AQuery->adicionarLinha(QStringLiteral("ORDER BY P.CLASSE, P.NOME, P.CODIGO"));
    if (ACodigoGrupo > 0)
        AQuery->definirParametro(QStringLiteral("CLASSE"), ACodigoGrupo);
    AQuery->abrir();
}

void AbrirProdutosValidade(TLogon &ALogon, Consulta *AQuery, const QDateTime &ADataReferencia)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta de produtos por validade nao foi informada."));
    prepararLeitura(AQuery, ALogon.NomeConexao());
    const QString saldo =
        QStringLiteral("COALESCE(SUM(") + quantidadeMovimento + QStringLiteral("), 0)");
    // Products whose VALIDADE lies from 1901 to the reference date and whose balance over every
    // ledger row, with no date limit, is not zero in decimal.
    AQuery->adicionarLinha(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.CLASSE, P.UNIDADE, P.VALIDADE, ") + saldo +
        QStringLiteral(" AS ESTOQUE FROM PRODUTOS P LEFT JOIN ESTFIC E ON E.CODIGO = P.CODIGO "
                       "WHERE P.VALIDADE BETWEEN :DATA_INICIAL AND :DATA_FINAL "
                       "GROUP BY P.CODIGO, P.NOME, P.CLASSE, P.UNIDADE, P.VALIDADE HAVING ") +
        SomaNaEscala(saldo, EscalaQuantidade) +
        QStringLiteral(" <> 0 ORDER BY P.CLASSE, P.NOME, P.CODIGO"));
    // The period parameters limit VALIDADE here, not the ledger rows.
    definirPeriodo(AQuery, QDate(1901, 1, 1), ADataReferencia.date());
    AQuery->abrir();
}

void AbrirProdutosListagemGeral(TLogon &ALogon, Consulta *AQuery, int ACodigoGrupo,
                                bool AOrdenarPorCodigo)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta de produtos nao foi informada."));
    prepararLeitura(AQuery, ALogon.NomeConexao());
    // P.ESTOQUE is read from the product row itself, not summed from the ledger; a product without
    // a group shows '-'.
    AQuery->adicionarLinha(
        QStringLiteral("SELECT P.CODIGO, P.NOME, P.ESTOQUE, P.CUSTO, P.CLASSE, P.FORNECEDOR, "
                       "P.VALOR, P.IMPFISCAL, P.UNIDADE, COALESCE(T.NOME, '-') AS CLASSE_NOME "
                       "FROM PRODUTOS P LEFT JOIN TIPOS T ON T.CODIGO = ") +
        ClasseProdutoComoCodigo() + QStringLiteral(" "));
    if (ACodigoGrupo > 0)
        AQuery->adicionarLinha(QStringLiteral("WHERE P.CLASSE = :CLASSE "));
    AQuery->adicionarLinha(AOrdenarPorCodigo ? QStringLiteral("ORDER BY P.CLASSE, P.CODIGO")
                                             : QStringLiteral("ORDER BY P.CLASSE, P.NOME"));
    if (ACodigoGrupo > 0)
        AQuery->definirParametro(QStringLiteral("CLASSE"), QString::number(ACodigoGrupo));
    AQuery->abrir();
}

void AbrirProdutoFicha(TLogon &ALogon, Consulta *AQuery, const QString &ACodigo)
{
    if (!AQuery)
        throw ErroDados(QStringLiteral("A consulta do produto nao foi informada."));
    prepararLeitura(AQuery, ALogon.NomeConexao());
    // Product header of the card, by trimmed code.
    AQuery->adicionarLinha(
        QStringLiteral("SELECT FIRST 1 CODIGO, NOME FROM PRODUTOS WHERE CODIGO = :CODIGO"));
    AQuery->definirParametro(QStringLiteral("CODIGO"), ACodigo.trimmed());
    AQuery->abrir();
}

void AbrirFichaMovimento(TLogon &ALogon, Consulta *AMovimentos, Consulta *ASaldo,
                         const QString &ACodigo, const QDateTime &ADataInicial,
                         const QDateTime &ADataFinal, int ACodigoFornecedor, int ACodigoCliente)
{
    // Both queries are required: ASaldo gets the opening balance before the period and AMovimentos
    // the rows inside it.
    if (!AMovimentos || !ASaldo)
        throw ErroDados(QStringLiteral("As consultas da ficha nao foram informadas."));
    const QString codigo = ACodigo.trimmed();
    // A blank code is refused before either query is touched.
    if (codigo.isEmpty())
        throw ErroDados(QStringLiteral("O produto nao foi informado."));
    const QDate inicio = ADataInicial.date();
    const QDate fim = ADataFinal.date();
    verificarPeriodo(inicio, fim);
    // The supplier code is matched against E.PEDIDO, the column the movement list shows as FORNEC.
    const auto filtros = [&](Consulta *q) {
        if (ACodigoFornecedor > 0)
            q->adicionarLinha(QStringLiteral("AND E.PEDIDO = :PEDIDO "));
        if (ACodigoCliente > 0)
            q->adicionarLinha(QStringLiteral("AND E.CLIENTE = :CLIENTE "));
    };
    // CODIGO and DATA_INICIAL go to both queries; DATA_FINAL is bound only on the movements, since
    // the balance query does not name it.
    const auto parametros = [&](Consulta *q) {
        q->definirParametro(QStringLiteral("CODIGO"), codigo);
        q->definirParametro(QStringLiteral("DATA_INICIAL"), inicio);
        if (ACodigoFornecedor > 0)
            q->definirParametro(QStringLiteral("PEDIDO"), ACodigoFornecedor);
        if (ACodigoCliente > 0)
            q->definirParametro(QStringLiteral("CLIENTE"), ACodigoCliente);
    };

    // Without filters the whole months before the period come from the monthly totals and
    // only the first days of its month from the ledger; NULL still means no row at all.
    const bool comTotais =
        ACodigoFornecedor <= 0 && ACodigoCliente <= 0 && TotaisMensaisProntos(ALogon);
    prepararLeitura(ASaldo, ALogon.NomeConexao());
    if (comTotais) {
        // Months before the start's month come from ESTMES and the ledger adds the days from the
        // 1st of that month to the day before the start: a start on the 10th adds days 1 to 9, a
        // start on the 1st adds none.
        ASaldo->adicionarLinha(
            QStringLiteral(
                "SELECT SUM(X.Q) AS SALDO_INICIAL FROM (SELECT T.ENTRADA - T.SAIDA "
                "AS Q FROM ESTMES T WHERE T.CODIGO = :CODIGO AND T.MES + 0 BETWEEN 1 AND "
                ":MES_ANTERIOR UNION ALL SELECT ") +
            quantidadeMovimento +
            QStringLiteral(" FROM ESTFIC E WHERE E.CODIGO = :CODIGO AND E.DATA >= :INICIO_MES "
                           "AND E.DATA < :DATA_INICIAL) X"));
        const QDate inicioMes(inicio.year(), inicio.month(), 1);
        ASaldo->definirParametro(QStringLiteral("MES_ANTERIOR"), ChaveMes(inicioMes.addDays(-1)));
        ASaldo->definirParametro(QStringLiteral("INICIO_MES"), inicioMes);
    } else {
        // With a supplier or client filter, or without totals, every earlier ledger row is summed
        // with the same filters, since the monthly totals are not split by supplier or client.
        ASaldo->adicionarLinha(QStringLiteral("SELECT SUM(") + quantidadeMovimento +
                               QStringLiteral(") AS SALDO_INICIAL FROM ESTFIC E WHERE E.CODIGO = "
                                              ":CODIGO AND E.DATA < :DATA_INICIAL "));
        filtros(ASaldo);
    }
    parametros(ASaldo);
    ASaldo->abrir();

    // The movements follow the balance on a separate query, with the same filters and ordered by
    // date, then ID.
    prepararLeitura(AMovimentos, ALogon.NomeConexao());
    AMovimentos->adicionarLinha(
        QStringLiteral("SELECT E.ID, E.CODIGO, E.DATA, E.HISTORICO, E.ENTRADA, E.SAIDA, "
                       "E.NFISCAL, E.PEDIDO AS FORNEC, E.CLIENTE, E.CCUSTO, E.SDATA AS LOTE "
                       "FROM ESTFIC E WHERE E.CODIGO = :CODIGO AND E.DATA BETWEEN :DATA_INICIAL "
                       "AND :DATA_FINAL "));
    filtros(AMovimentos);
    AMovimentos->adicionarLinha(QStringLiteral("ORDER BY E.DATA, E.ID"));
    parametros(AMovimentos);
    AMovimentos->definirParametro(QStringLiteral("DATA_FINAL"), fim);
    AMovimentos->abrir();
}

namespace {

void abrirCadastro(Consulta *AQuery, const QString &nomeConexao, const QString &ausente,
                   const QString &tabela, bool AOrdenarPorCodigo)
{
    if (!AQuery)
        throw ErroDados(ausente);
    prepararLeitura(AQuery, nomeConexao);
    // The table name is pasted into the text; it comes only from the two callers below, as a
    // literal.
    AQuery->adicionarLinha(QStringLiteral("SELECT CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, "
                                          "CNPJ, ESTADUAL, FONE, FAX FROM ") +
                           tabela + QStringLiteral(" "));
    AQuery->adicionarLinha(AOrdenarPorCodigo ? QStringLiteral("ORDER BY CODIGO")
                                             : QStringLiteral("ORDER BY NOME, CODIGO"));
    AQuery->abrir();
}

} // namespace

void AbrirClientesRelatorio(TLogon &ALogon, Consulta *AQuery, bool AOrdenarPorCodigo)
{
    abrirCadastro(AQuery, ALogon.NomeConexao(),
                  QStringLiteral("A consulta de clientes nao foi informada."),
                  QStringLiteral("CLIENTES"), AOrdenarPorCodigo);
}

void AbrirFornecedoresRelatorio(TLogon &ALogon, Consulta *AQuery, bool AOrdenarPorCodigo)
{
    abrirCadastro(AQuery, ALogon.NomeConexao(),
                  QStringLiteral("A consulta de fornecedores nao foi informada."),
                  QStringLiteral("FORNECEDOR"), AOrdenarPorCodigo);
}

Consulta &AbrirLogsRelatorio(TLogon &ALogon, int AOpcao)
{
    // 0 lists the 100 newest log rows by ID, 1 the 200 newest, any other value all of them.
    const QString texto =
        AOpcao == 0   ? QStringLiteral("select first 100 * from logs order by id desc")
        : AOpcao == 1 ? QStringLiteral("select first 200 * from logs order by id desc")
                      : QStringLiteral("select * from logs order by id desc");
    // Runs through the logon's own ExecutarSQL under the name "pesquisa" and answers the query it
    // returns, not one supplied by the caller.
    return ALogon.ExecutarSQL(QStringLiteral("pesquisa"), texto, QStringLiteral("open"));
}

} // namespace data
