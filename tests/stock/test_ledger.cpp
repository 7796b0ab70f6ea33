/*
 * Tests the stock-ledger functions in data against a test database. It covers a product's balance
 * from its estfic rows, the lot filter before and after CorrigirSDataMovEst, how
 * InserirEstFicMovEst stores and rounds its arguments, the error each function raises when given
 * no query, and the two empresa flags. Each test builds a Ledger fixture, which pins the clock to
 * 10 June 2025 10:00 so date windows are fixed. linha writes raw estfic rows, and saldo reads a
 * balance with an empty lot and lot filtering off.
 */
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/LogonMovEst.h"
#include "platform/Relogio.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

using data::Consulta;

namespace {

// Shared by every test. Its destructor calls restaurar, so the pinned clock does not carry into
// later tests.
struct Ledger
{
    BancoTeste banco;
    Consulta q;
    Ledger() { platform::Relogio::fixar(QDateTime(QDate(2025, 6, 10), QTime(10, 0))); }
    ~Ledger() { platform::Relogio::restaurar(); }
    data::TLogon &l() { return banco.logon(); }
    // Inserts one estfic row with an id from the estfic generator. entrada and saida are
    // QVariants, so a test can pass nulo to store NULL. The lot defaults to a null QVariant.
    void linha(const char *codigo, QDate data, QVariant entrada, QVariant saida,
               QVariant lote = QVariant())
    {
        l().Executar(
            QStringLiteral("insert into estfic (id, codigo, data, entrada, saida, sdata) values "
                           "(gen_id(estfic,1), :C, :D, :E, :S, :L)"),
            {{QStringLiteral("C"), QString::fromLatin1(codigo)},
             {QStringLiteral("D"), data},
             {QStringLiteral("E"), entrada},
             {QStringLiteral("S"), saida},
             {QStringLiteral("L"), lote}});
    }
    double saldo(const char *codigo)
    {
        return data::SaldoProdutoMovEst(l(), &q, QString::fromLatin1(codigo), QString(), false);
    }
};

// A null QVariant that keeps the Double type, used to write NULL into the numeric entrada and
// saida columns.
const QVariant nulo = QVariant(QMetaType(QMetaType::Double));

} // namespace

TEST(Ledger, SaldoNaJanelaDeDatas)
{
    Ledger g;
    const QDate hoje(2025, 6, 10);
    // A product with no rows at all has a balance of 0.
    EXPECT_DOUBLE_EQ(g.saldo("000001"), 0);
    g.linha("000002", hoje.addDays(1), 7, nulo);
    EXPECT_DOUBLE_EQ(g.saldo("000002"), 0); // dated tomorrow: not yet
    g.linha("000003", hoje, 10, 0);
    g.linha("000003", hoje.addDays(-30), 5, nulo); // NULL exit counts as 0
    g.linha("000003", hoje, 0, 3);
    g.linha("000003", QDate(1899, 12, 31), 100, 0); // before 1901: never
    // Traced: 10 + 5 - 3 = 12. The 1899 row adds nothing, and the code padded with spaces still
    // finds the rows, so it is trimmed before the lookup.
    EXPECT_DOUBLE_EQ(g.saldo(" 000003 "), 12);
}

TEST(Ledger, SaldoPorLoteAntesEDepoisDaCorrecao)
{
    Ledger g;
    const QDate hoje(2025, 6, 10);
    // Four lots on one product: "L1", empty text, NULL and "l1".
    g.linha("000001", hoje, 4, 0, QStringLiteral("L1"));
    g.linha("000001", hoje, 6, 0, QStringLiteral(""));
    g.linha("000001", hoje, 1, 0);
    g.linha("000001", hoje, 0, 2, QStringLiteral("l1")); // another lot: case matters
    // " L1" is trimmed and matches only the 4-unit row. The exit under "l1" belongs to another
    // lot, so the balance stays 4.
    EXPECT_DOUBLE_EQ(data::SaldoProdutoMovEst(g.l(), &g.q, QStringLiteral("000001"),
                                              QStringLiteral(" L1"), true),
                     4);
    // Before the correction, neither the empty-lot row nor the NULL-lot row counts as lot "0".
    EXPECT_DOUBLE_EQ(
        data::SaldoProdutoMovEst(g.l(), &g.q, QStringLiteral("000001"), QStringLiteral("0"), true),
        0);
    // After CorrigirSDataMovEst, the empty-lot row (6) and the NULL-lot row (1) count as lot "0":
    // 6 + 1 = 7.
    data::CorrigirSDataMovEst(g.l(), &g.q);
    EXPECT_DOUBLE_EQ(
        data::SaldoProdutoMovEst(g.l(), &g.q, QStringLiteral("000001"), QStringLiteral("0"), true),
        7);
}

TEST(Ledger, LigacaoDoInsertManual)
{
    Ledger g;
    // The apostrophe, double quotes and accents check that the text is stored unchanged. It is
    // longer than 30 characters, so HISTORICO keeps only the first 30.
    const QString historico = QStringLiteral("D'Ávila \"aspas\" e acentuação ção 12345678901234");
    data::InserirEstFicMovEst(g.l(), &g.q, QString(), QString(), QStringLiteral("000009"),
                              QStringLiteral("Lote'1"), QDateTime(QDate(2025, 3, 1), QTime(23, 59)),
                              42, historico, 5, 0, 2.5, 1.75, 3.5, 2.5);
    // A null lot and a date with no time. The checks on the second row below expect nfiscal 0 and
    // an empty, non-NULL lot.
    data::InserirEstFicMovEst(g.l(), &g.q, QString(), QString(), QStringLiteral("000009"),
                              QString(), QDateTime(QDate(2025, 3, 2), QTime()), 0, QString(), 0, 1,
                              0, 0, 0, 0);
    const Consulta c = g.l().Consultar(QStringLiteral("select * from estfic order by id"));
    ASSERT_EQ(c.totalRegistros(), 2);
    const QSqlRecord &r = c.linhas()[0];
    EXPECT_EQ(r.value(QStringLiteral("DATA")).toDate(), QDate(2025, 3, 1));
    EXPECT_EQ(r.value(QStringLiteral("HISTORICO")).toString(), historico.left(30));
    EXPECT_EQ(r.value(QStringLiteral("NFISCAL")).toInt(), 42);
    EXPECT_EQ(r.value(QStringLiteral("SDATA")).toString(), QStringLiteral("Lote'1"));
    // 2.5 becomes 2 here while 3.5 becomes 4 below, so halves go to the even integer, not always
    // up.
    EXPECT_EQ(r.value(QStringLiteral("CCUSTO")).toInt(), 2);  // 2.5 -> 2
    EXPECT_EQ(r.value(QStringLiteral("CLIENTE")).toInt(), 4); // 3.5 -> 4
    EXPECT_EQ(r.value(QStringLiteral("PEDIDO")).toInt(), 2);
    // No argument fills FORNECEDOR, and the test expects it left NULL.
    EXPECT_TRUE(r.value(QStringLiteral("FORNECEDOR")).isNull());
    EXPECT_EQ(c.linhas()[1].value(QStringLiteral("NFISCAL")).toInt(), 0);
    EXPECT_EQ(c.linhas()[1].value(QStringLiteral("SDATA")).toString(),
              QString()); // empty text, not NULL
    EXPECT_FALSE(c.linhas()[1].value(QStringLiteral("SDATA")).isNull());
    // A lot longer than its column is refused, and nothing is written.
    EXPECT_THROW(data::InserirEstFicMovEst(g.l(), &g.q, QString(), QString(),
                                           QStringLiteral("000009"), QStringLiteral("1234567890"),
                                           QDateTime::currentDateTime(), 0, QString(), 1, 0, 0, 0,
                                           0, 0),
                 data::ErroDados);
    // Counted through BancoTeste::contar on the database path. The count is still 2, so the
    // refused call left no partial row.
    EXPECT_EQ(
        BancoTeste::contar(g.banco.caminhoBanco(), QStringLiteral("select count(*) from estfic")),
        2);
}

TEST(Ledger, ConsultaAusenteDizQualFalta)
{
    Ledger g;
    data::TLogon &l = g.l();
    const QDateTime agora = QDateTime::currentDateTime();
    // Each pair is a call plus the exact message it must raise. Most pass nullptr as the query;
    // the last two pass a real query with lancamento 0 or -1.
    const std::vector<std::pair<std::function<void()>, const char *>> casos = {
        {[&] { data::AbrirProdutoMovEst(l, nullptr, QString()); },
         "A consulta do produto nao foi informada."},
        {[&] { data::AbrirKitMasterMovEst(l, nullptr, QString()); },
         "A consulta do kit nao foi informada."},
        {[&] { data::AbrirKitProdutosMovEst(l, nullptr, QString()); },
         "A consulta dos itens do kit nao foi informada."},
        {[&] { data::AbrirFornecedorMovEst(l, nullptr, 1); },
         "A consulta do fornecedor nao foi informada."},
        {[&] { data::AbrirClienteMovEst(l, nullptr, 1); },
         "A consulta do cliente nao foi informada."},
        {[&] { data::AbrirGenerosMovEst(l, nullptr); }, "A consulta de generos nao foi informada."},
        {[&] { data::EmpresaBloqueiaSaldoNegativo(l, nullptr); },
         "A consulta da empresa nao foi informada."},
        {[&] { data::SaldoProdutoMovEst(l, nullptr, QString(), QString(), false); },
         "A consulta de saldo nao foi informada."},
        {[&] { data::CorrigirSDataMovEst(l, nullptr); },
         "A consulta de atualizacao nao foi informada."},
        {[&] {
             data::InserirEstFicMovEst(l, nullptr, {}, {}, {}, {}, agora, {}, {}, 0, 0, 0, 0, 0, 0);
         },
         "A consulta de movimento nao foi informada."},
        {[&] { data::InserirEntradaNFEstoque(l, nullptr, {}, {}, 0, {}, agora, {}, {}, 0, 0, 0); },
         "A consulta de entrada nao foi informada."},
        {[&] { data::InserirSaidaNFEstoque(l, nullptr, {}, agora, {}, {}, 0, 0, 0, 0); },
         "A consulta de saida nao foi informada."},
        {[&] { data::AtualizarProdutoCustoMovEst(l, nullptr, {}, 0); },
         "A consulta de atualizacao do produto nao foi informada."},
        {[&] { data::AbrirLancamentosAlteracao(l, nullptr, {}, agora, agora); },
         "A consulta de lancamentos nao foi informada."},
        {[&] { data::ExcluirLancamentoEstoque(l, &g.q, 0); },
         "O lancamento para exclusao nao foi informado."},
        {[&] { data::AtualizarLancamentoEstoque(l, &g.q, -1, agora, {}, 0, 0, 0); },
         "O lancamento para atualizacao nao foi informado."},
    };
    // A call that returns normally is reported by ADD_FAILURE. An exception of another type
    // escapes the try and fails the test as well.
    for (const auto &[chamada, mensagem] : casos) {
        try {
            chamada();
            ADD_FAILURE() << "sem erro: " << mensagem;
        } catch (const data::ErroDados &e) {
            EXPECT_EQ(e.mensagem(), QString::fromLatin1(mensagem));
        }
    }
}

TEST(Ledger, ChavesDaEmpresa)
{
    Ledger g;
    // Each case sets the empresa flags by raw SQL and gives the expected answer of both functions.
    // Only scl1 = 1 with venda = 2 turns both on. NULLs, other values and having no empresa row at
    // all all read as false.
    const struct
    {
        const char *sql;
        bool bloqueia, copia;
    } casos[] = {{"update empresa set scl1 = null, venda = null", false, false},
                 {"update empresa set scl1 = 1, venda = 2", true, true},
                 {"update empresa set scl1 = 2, venda = 0", false, false},
                 {"delete from empresa", false, false}};
    // The cases run in order on one database, so each update replaces the previous one. The delete
    // comes last because updates after it would touch no row.
    for (const auto &c : casos) {
        g.l().Executar(QString::fromLatin1(c.sql));
        EXPECT_EQ(data::EmpresaBloqueiaSaldoNegativo(g.l(), &g.q), c.bloqueia) << c.sql;
        EXPECT_EQ(data::EmpresaCopiaCustoParaVenda(g.l(), &g.q), c.copia) << c.sql;
    }
}
