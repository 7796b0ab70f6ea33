/*
 * Checks AbrirEstoqueAtual against a hand-written join over products and ledger rows. It inserts
 * edge-case products and ledger rows into a fresh test database, then runs both for the cost and
 * sale value bases and for groups 0, 2, 7 and 99. Each pair of results goes to compararLinhas
 * along with the ESTGERAL and TOTAL_ITEM column names. A final count checks which products
 * survive.
 */
#include "reports/DadosEstoqueAtual.h"
#include "support/BancoTeste.h"
#include "support/CompararLinhas.h"

#include <gtest/gtest.h>

namespace {

// The current stock as a plain join of products and ledger rows: the rows the report must give.
QString estoqueAtualDireto(const QString &valor, bool comGrupo)
{
    // Each NULL quantity counts as 0 before summing, so a row with only an entry or only an exit
    // still moves the balance.
    const QString saldo =
        QStringLiteral("(SUM(CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END) - "
                       "SUM(CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END))");
    // The inner join drops products with no ledger rows (000004) and ledger codes with no product
    // (999999); the left joins keep products whose group or supplier has no row. HAVING drops
    // balances that cancel out (000005: 3 - 3). The two identical 000006 rows each join the same
    // ledger row and group together, giving 6 + 6 = 12.
    return QStringLiteral("SELECT P.CODIGO, P.NOME, P.CLASSE, ") + saldo +
           QStringLiteral(" AS ESTGERAL, ") + valor + QStringLiteral(" AS VALOR_UNITARIO, (") +
           saldo + QStringLiteral(" * ") + valor +
           QStringLiteral(") AS TOTAL_ITEM, T.NOME AS GRUPO_NOME, F.NOME AS FORNECEDOR_NOME "
                          "FROM PRODUTOS P JOIN ESTFIC E ON E.CODIGO = P.CODIGO "
                          "LEFT JOIN TIPOS T ON T.CODIGO = P.CLASSE "
                          "LEFT JOIN FORNECEDOR F ON F.CODIGO = P.FORNECEDOR ") +
           (comGrupo ? QStringLiteral("WHERE P.CLASSE = :CLASSE ") : QString()) +
           QStringLiteral("GROUP BY P.CODIGO, P.NOME, P.CLASSE, ") + valor +
           QStringLiteral(", T.NOME, F.NOME HAVING ") + saldo +
           QStringLiteral(" <> 0 ORDER BY T.NOME, P.CLASSE, P.NOME, P.CODIGO");
}

} // namespace

// Products without rows, balances that cancel out, NULL quantities, two product rows with one
// code, ledger codes without a product, groups and suppliers without a row: the report's rows
// equal the plain join's, column by column.
TEST(EstoqueAtual, IgualAJuncaoDiretaNosCasosDeBorda)
{
    BancoTeste banco;
    data::TLogon &l = banco.logon();
    // Group 2 and supplier 3 get rows; class 7 and supplier 9, used by 000003 and 000002, do not.
    l.Executar(QStringLiteral("insert into tipos (id, codigo, nome) values (1, 2, 'BEBIDAS')"));
    l.Executar(QStringLiteral("insert into fornecedor (id, codigo, nome) values (1, 3, 'SUL')"));
    const struct
    {
        const char *codigo, *nome, *classe;
        int fornecedor;
    } produtos[] = {{"000001", "AGUA", "2", 3},   {"000002", "SUCO", "2", 9},
                    {"000003", "SABAO", "7", 3},  {"000004", "SEM LINHAS", "2", 3},
                    {"000005", "ZERADO", "2", 3}, {"000006", "DUPLO", "2", 3},
                    {"000006", "DUPLO", "2", 3}};
    for (const auto &p : produtos)
        l.Executar(QStringLiteral("insert into produtos (id, codigo, nome, classe, fornecedor, "
                                  "custo, valor) values (gen_id(produto,1), :C, :N, :K, :F, 2.5, "
                                  "4.75)"),
                   {{QStringLiteral("C"), QString::fromLatin1(p.codigo)},
                    {QStringLiteral("N"), QString::fromLatin1(p.nome)},
                    {QStringLiteral("K"), QString::fromLatin1(p.classe)},
                    {QStringLiteral("F"), p.fornecedor}});
    // A null carrying the DOUBLE type, so the bound parameter is a NULL quantity rather than an
    // untyped value.
    const QVariant nulo(QMetaType(QMetaType::Double));
    const struct
    {
        const char *codigo;
        QVariant entrada, saida;
    } linhas[] = {{"000001", 10.0, nulo}, {"000001", nulo, 2.5}, {"000002", 1.25, 0.0},
                  {"000003", nulo, 4.0},  {"000005", 3.0, 3.0},  {"000006", 6.0, nulo},
                  {"999999", 8.0, nulo}};
    // AGUA nets 10 - 2.5 = 7.5, SUCO 1.25 - 0 = 1.25 and SABAO 0 - 4 = -4.
    for (const auto &m : linhas)
        l.Executar(QStringLiteral("insert into estfic (id, codigo, data, entrada, saida) values "
                                  "(gen_id(estfic,1), :C, '2024-03-01', :E, :S)"),
                   {{QStringLiteral("C"), QString::fromLatin1(m.codigo)},
                    {QStringLiteral("E"), m.entrada},
                    {QStringLiteral("S"), m.saida}});

    // Two bases by four groups gives eight comparisons; group 99 has no products, so both sides
    // must come back empty.
    for (const auto base :
         {relatorios::BaseEstoqueAtual::Custo, relatorios::BaseEstoqueAtual::Venda})
        for (const int grupo : {0, 2, 7, 99}) {
            // Tags any failure in this iteration with the group being compared.
            SCOPED_TRACE(grupo);
            QVariantMap p;
            // Group 0 binds no parameter and the direct query gets no WHERE, so all groups are
            // compared.
            if (grupo > 0)
                p.insert(QStringLiteral("CLASSE"), grupo);
            const data::Consulta direto =
                l.Consultar(estoqueAtualDireto(base == relatorios::BaseEstoqueAtual::Venda
                                                   ? QStringLiteral("P.VALOR")
                                                   : QStringLiteral("P.CUSTO"),
                                               grupo > 0),
                            p);
            data::Consulta relatorio;
            relatorios::AbrirEstoqueAtual(l, &relatorio, grupo, base);
            compararLinhas(direto, relatorio,
                           {QStringLiteral("ESTGERAL"), QStringLiteral("TOTAL_ITEM")},
                           "grupo " + std::to_string(grupo));
        }
    // AGUA 7,5, SUCO 1,25, SABAO -4 and DUPLO counted twice (12); never the empty or zeroed ones.
    data::Consulta todos;
    relatorios::AbrirEstoqueAtual(l, &todos, 0, relatorios::BaseEstoqueAtual::Custo);
    // A total of 4 rows.
    EXPECT_EQ(todos.totalRegistros(), 4);
}
