/*
 * Tests the data-layer functions that open report queries. The checks cover the error raised for
 * each missing query or key, that a reversed period is refused before any statement runs, that
 * dates count by whole day, group filtering, the company row, and the supplier, cost-centre and
 * client balances over one ledger. erroDe turns a thrown ErroDados into its message. Rastreio
 * records each statement sent to the database while it lives. dia builds date-times in March 2024.
 */
#include "FixtureBalancete.h"

#include "data/ErroDados.h"
#include "data/LogonRelatorios.h"

#include <gtest/gtest.h>

#include <functional>

using relatorios::teste::Estoque;

namespace {

// One case: a label printed on failure, the call to run against a logon, and the message it must
// raise.
struct OperacaoSemConsulta
{
    const char *nome;
    std::function<void(data::TLogon &)> chamar;
    QString mensagem;
};

// Returns an empty string when f throws nothing, so a call that succeeds never matches an expected
// message. Exceptions of other types propagate and fail the test.
QString erroDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const data::ErroDados &e) {
        return e.mensagem();
    }
    return {};
}

// Statements that reached the database while the object lives.
struct Rastreio
{
    QStringList textos;
    // definirRastreio sets one hook for every Consulta, so only one Rastreio should live at a
    // time. The destructor removes the hook by passing an empty function.
    Rastreio()
    {
        data::Consulta::definirRastreio([this](const QString &t) { textos << t; });
    }
    ~Rastreio() { data::Consulta::definirRastreio({}); }
};

// Year and month are fixed, so dia(10, 23, 59) is 10 March 2024 at 23:59.
QDateTime dia(int d, int h = 0, int m = 0)
{
    return QDateTime(QDate(2024, 3, d), QTime(h, m));
}

} // namespace

// Every case shares one fixture. No case needs data, since each fails on its arguments.
TEST(OperacoesRelatorio, SemConsultaNomeiamAConsultaQueFalta)
{
    Estoque e;
    const std::vector<OperacaoSemConsulta> casos{
        {"empresa", [](data::TLogon &l) { data::AbrirEmpresaRelatorio(l, nullptr); },
         QStringLiteral("A consulta da empresa nao foi informada.")},
        {"grupos", [](data::TLogon &l) { data::AbrirGruposBalancete(l, nullptr); },
         QStringLiteral("A consulta de grupos nao foi informada.")},
        // The missing query is told before a reversed period.
        {"balancete",
         [](data::TLogon &l) { data::AbrirBalanceteMensal(l, nullptr, dia(10), dia(1), 0); },
         QStringLiteral("A consulta do balancete nao foi informada.")},
        {"fornecedores", [](data::TLogon &l) { data::AbrirFornecedoresBalancete(l, nullptr); },
         QStringLiteral("A consulta de fornecedores nao foi informada.")},
        {"centros", [](data::TLogon &l) { data::AbrirCentrosCustoBalancete(l, nullptr); },
         QStringLiteral("A consulta de centros de custo nao foi informada.")},
        {"clientes", [](data::TLogon &l) { data::AbrirClientesBalancete(l, nullptr); },
         QStringLiteral("A consulta de clientes nao foi informada.")},
        {"por fornecedor",
         [](data::TLogon &l) { data::AbrirBalanceteFornecedor(l, nullptr, dia(10), dia(1), 0); },
         QStringLiteral("A consulta do balancete nao foi informada.")},
        {"por centro",
         [](data::TLogon &l) { data::AbrirSaidasCentroCusto(l, nullptr, dia(10), dia(1), 0, 0); },
         QStringLiteral("A consulta de saidas nao foi informada.")},
        {"por cliente",
         [](data::TLogon &l) { data::AbrirMovimentosCliente(l, nullptr, dia(10), dia(1), 0, 0); },
         QStringLiteral("A consulta de movimentos nao foi informada.")},
        {"cliente zero",
         [](data::TLogon &l) {
             // A real query is passed so the query check passes. Client 0 then raises its message
             // even though the period is also reversed, so the client is checked before the
             // period.
             data::Consulta q;
             data::AbrirMovimentosCliente(l, &q, dia(10), dia(1), 0, 0);
         },
         QStringLiteral("O cliente nao foi informado.")},
        {"entradas",
         [](data::TLogon &l) { data::AbrirEntradasEstoque(l, nullptr, dia(1), dia(2), 0); },
         QStringLiteral("A consulta de entradas nao foi informada.")},
        {"saidas", [](data::TLogon &l) { data::AbrirSaidasEstoque(l, nullptr, dia(1), dia(2), 0); },
         QStringLiteral("A consulta de saidas nao foi informada.")},
        {"minimo", [](data::TLogon &l) { data::AbrirProdutosEstoqueMinimo(l, nullptr, dia(1), 0); },
         QStringLiteral("A consulta de estoque minimo nao foi informada.")},
        {"validade", [](data::TLogon &l) { data::AbrirProdutosValidade(l, nullptr, dia(1)); },
         QStringLiteral("A consulta de produtos por validade nao foi informada.")},
        {"listagem", [](data::TLogon &l) { data::AbrirProdutosListagemGeral(l, nullptr, 0, true); },
         QStringLiteral("A consulta de produtos nao foi informada.")},
        {"produto",
         [](data::TLogon &l) { data::AbrirProdutoFicha(l, nullptr, QStringLiteral("1")); },
         QStringLiteral("A consulta do produto nao foi informada.")},
        {"ficha",
         [](data::TLogon &l) {
             // The second query is null, which raises the plural message naming both of the
             // sheet's queries.
             data::Consulta q;
             data::AbrirFichaMovimento(l, &q, nullptr, QStringLiteral("1"), dia(1), dia(2), 0, 0);
         },
         QStringLiteral("As consultas da ficha nao foram informadas.")},
        {"ficha sem produto",
         [](data::TLogon &l) {
             // Both queries are given; a product code made only of spaces counts as not informed.
             data::Consulta a, b;
             data::AbrirFichaMovimento(l, &a, &b, QStringLiteral("  "), dia(1), dia(2), 0, 0);
         },
         QStringLiteral("O produto nao foi informado.")},
        {"lista de clientes",
         [](data::TLogon &l) { data::AbrirClientesRelatorio(l, nullptr, true); },
         QStringLiteral("A consulta de clientes nao foi informada.")},
        {"lista de fornecedores",
         [](data::TLogon &l) { data::AbrirFornecedoresRelatorio(l, nullptr, true); },
         QStringLiteral("A consulta de fornecedores nao foi informada.")},
    };
    // The case name is streamed into the failure output, so a mismatch shows which operation it
    // came from.
    for (const auto &c : casos)
        EXPECT_EQ(erroDe([&] { c.chamar(e.l()); }), c.mensagem) << c.nome;
}

// The start, 11 March, is a day after the end, 10 March 23:59, so the period is refused even
// though the end has a late time.
TEST(OperacoesRelatorio, PeriodoInvertidoNuncaChegaAoBanco)
{
    Estoque e;
    data::Consulta q;
    Rastreio rastreio;
    EXPECT_EQ(erroDe([&] { data::AbrirBalanceteMensal(e.l(), &q, dia(11), dia(10, 23, 59), 0); }),
              QStringLiteral("A data inicial nao pode ser maior que a data final."));
    // No statement may reach the database. On failure the statements that did are listed one per
    // line.
    EXPECT_TRUE(rastreio.textos.isEmpty()) << rastreio.textos.join(QLatin1Char('\n')).toStdString();
    // The query given is left inactive after the refusal.
    EXPECT_FALSE(q.ativa());
}

// The start carries a later time of day than the end: only the days are compared and bound,
// so the period is that one day and selects exactly its rows.
TEST(OperacoesRelatorio, DatasValemPeloDiaInteiro)
{
    Estoque e;
    e.produto(QStringLiteral("000001"), QStringLiteral("ARROZ"), QStringLiteral("1"), 1);
    e.movimento(QStringLiteral("000001"), QDate(2024, 3, 9), 1, 0);
    e.movimento(QStringLiteral("000001"), QDate(2024, 3, 10), 2, 0);
    e.movimento(QStringLiteral("000001"), QDate(2024, 3, 10), 0, 0.5);
    e.movimento(QStringLiteral("000001"), QDate(2024, 3, 11), 4, 0);
    data::Consulta q;
    // Start 18:30 and end 08:00 both fall on 10 March, so the period is that single day.
    data::AbrirBalanceteMensal(e.l(), &q, dia(10, 18, 30), dia(10, 8, 0), 0);
    // The 9 March and 11 March movements fall outside, leaving one row for the product with the 10
    // March entry of 2 and exit of 0.5.
    ASSERT_EQ(q.totalRegistros(), 1);
    // The balance result comes back read-only.
    EXPECT_TRUE(q.somenteLeitura());
    EXPECT_EQ(q.numero(QStringLiteral("ESTOQUE")), 1);
    EXPECT_EQ(q.numero(QStringLiteral("ENTRADA")), 2);
    EXPECT_EQ(q.numero(QStringLiteral("SAIDA")), 0.5);
}

TEST(OperacoesRelatorio, GruposPorNomeEFiltroDeGrupoPeloCodigoEmTexto)
{
    Estoque e;
    e.ledgerBalancete();
    data::Consulta grupos;
    data::AbrirGruposBalancete(e.l(), &grupos);
    ASSERT_EQ(grupos.totalRegistros(), 2);
    EXPECT_EQ(grupos.texto(QStringLiteral("NOME")), QStringLiteral("BEBIDAS"));

    data::Consulta q;
    // Filters by group 10 over 1 to 20 March.
    data::AbrirBalanceteMensal(e.l(), &q, dia(1), dia(20), 10);
    QStringList codigos;
    for (const QSqlRecord &r : q.linhas())
        codigos << r.value(QStringLiteral("CODIGO")).toString();
    // 000004 moves only after the end day; group 10 is not group 1 or 100.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("000003"), QStringLiteral("000005")}));
}

TEST(OperacoesRelatorio, EmpresaDoCabecalhoEmUmaLinha)
{
    Estoque e;
    e.empresa();
    data::Consulta q;
    // After semEmpresa the same Consulta is reopened and comes back empty, so reopening replaces
    // the earlier result.
    data::AbrirEmpresaRelatorio(e.l(), &q);
    ASSERT_EQ(q.totalRegistros(), 1);
    EXPECT_EQ(q.texto(QStringLiteral("IESTADUAL")), QStringLiteral("901.23456-78"));
    e.semEmpresa();
    data::AbrirEmpresaRelatorio(e.l(), &q);
    EXPECT_TRUE(q.vazia());
}

// The operations of the supplier, cost-centre and client balances over one small ledger.
TEST(OperacoesRelatorio, PorFornecedorCentroDeCustoECliente)
{
    Estoque e;
    e.ledgerBalancete();
    // A null average cost and a value of 4 for 000001 are used below: basis 1 reads 4 and basis 2
    // reads 0.
    e.l().Executar(QStringLiteral("update produtos set medio = null, valor = 4 where codigo = "
                                  "'000001'"));
    // Exits of 000001 to centre 3 and client 7; a correction with a negative exit; an exit
    // without a centre.
    e.l().Executar(QStringLiteral("update estfic set ccusto = 3, cliente = 7 where codigo = "
                                  "'000001' and saida is not null"));
    // An exit of −1 on 15 March for centre 3 and client 7, the correction that the centre report
    // must ignore.
    e.l().Executar(QStringLiteral("insert into estfic (id, codigo, data, saida, ccusto, cliente) "
                                  "values (gen_id(estfic, 1), '000001', '2024-03-15', -1, 3, 7)"));
    // An entry of 000002 for client 7, which the client report must list along with exits.
    e.l().Executar(QStringLiteral("insert into estfic (id, codigo, data, entrada, cliente) "
                                  "values (gen_id(estfic, 1), '000002', '2024-03-15', 2, 7)"));

    data::Consulta q;
    // Supplier 12 selects only 000001 in this ledger.
    data::AbrirBalanceteFornecedor(e.l(), &q, dia(1), dia(20), 12);
    ASSERT_EQ(q.totalRegistros(), 1);
    EXPECT_EQ(q.texto(QStringLiteral("CODIGO")), QStringLiteral("000001"));
    EXPECT_EQ(q.numero(QStringLiteral("ESTOQUE")), 10);

    // The negative correction is ignored; exits of centre 0 come first, by name; the sales
    // price is the value basis 1, a null average cost reads 0 under basis 2.
    data::AbrirSaidasCentroCusto(e.l(), &q, dia(1), dia(20), 0, 1);
    QStringList linhas;
    for (const QSqlRecord &r : q.linhas())
        linhas << QStringLiteral("%1 %2 %3 %4")
                      .arg(r.value(QStringLiteral("CCUSTO")).toString(),
                           r.value(QStringLiteral("CODIGO")).toString(),
                           r.value(QStringLiteral("SAIDA")).toString(),
                           r.value(QStringLiteral("VALOR_UNITARIO")).toString());
    // Centre 0 rows come before centre 3. The −1 correction adds no row, and 000001 shows a value
    // of 4 under basis 1.
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("0 000006 40 0"), QStringLiteral("0 000003 6 0"),
                           QStringLiteral("0 000005 1.5 0"), QStringLiteral("3 000001 3 4")}));
    // Centre 3 under basis 2 has one row, and its null average cost is read as 0.
    data::AbrirSaidasCentroCusto(e.l(), &q, dia(1), dia(20), 3, 2);
    ASSERT_EQ(q.totalRegistros(), 1);
    EXPECT_EQ(q.numero(QStringLiteral("VALOR_UNITARIO")), 0);

    // Every row of the client, entries too, by date and then recording order.
    data::AbrirMovimentosCliente(e.l(), &q, dia(1), dia(20), 7, 0);
    QStringList cliente;
    for (const QSqlRecord &r : q.linhas())
        cliente << r.value(QStringLiteral("CODIGO")).toString();
    EXPECT_EQ(cliente, (QStringList{QStringLiteral("000001"), QStringLiteral("000002"),
                                    QStringLiteral("000001")}));
}
