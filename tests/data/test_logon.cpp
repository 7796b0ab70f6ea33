/*
 * Exercises TLogon against a fresh test database per case. BancoTeste creates the database and
 * hands out a connected TLogon, and results are read back either through that logon or through
 * BancoTeste::contar, which works from the database path and so sees only committed rows. The
 * cases cover how ExecutarSQL picks a named dataset and a mode, how parameters carry quotes and
 * nulls, how table datasets check columns and compute derived fields, how nested transactions
 * behave, and how id generators, audit rows and closing the work datasets behave.
 */
#include "data/ErroDados.h"
#include "data/Logon.h"
#include "data/Sessao.h"
#include "data/Transacao.h"
#include "platform/Relogio.h"
#include "support/BancoTeste.h"

#include <gtest/gtest.h>

using data::TLogon;

namespace {

// Mode strings for ExecutarSQL. ModosOpenExecEOutro shows the mode is matched without regard to
// case, so "OPEN" and "Exec" act like these.
const QString Exec = QStringLiteral("exec");
const QString Open = QStringLiteral("open");

// Counts through the database path, not through the logon, so inside an open transaction it
// returns 0 until the commit, as InternaNaoConfirmaNemDesfazAExterna relies on.
int contarLogs(BancoTeste &b)
{
    return BancoTeste::contar(b.caminhoBanco(), QStringLiteral("select count(*) from logs"));
}

// The history goes in as parameter :H and the id comes from the logs generator, so each call adds
// one row to logs.
void inserirLog(TLogon &l, const char *historico)
{
    l.ExecutarSQL(QStringLiteral("atualiza"),
                  QStringLiteral("insert into logs (id, data, historico, usuario) values "
                                 "(gen_id(logs,1), 'x', :H, 'T')"),
                  Exec, {{QStringLiteral("H"), QString::fromLatin1(historico)}});
}

} // namespace

// Lookup ignores case, and an unknown name falls back to Atualiza. "pesqbusca" also falls back
// even though it starts like "pesquisa", so the whole name must match.
TEST(ExecutarSQL, EscolheAConsultaPeloNomeSemDistinguirCaixa)
{
    BancoTeste b;
    TLogon &l = b.logon();
    EXPECT_EQ(&l.ConsultaPorNome(QStringLiteral("PESQUISA")), &l.Pesquisa);
    EXPECT_EQ(&l.ConsultaPorNome(QStringLiteral("pesquisa")), &l.Pesquisa);
    EXPECT_EQ(&l.ConsultaPorNome(QStringLiteral("Pesquisa")), &l.Pesquisa);
    EXPECT_EQ(&l.ConsultaPorNome(QStringLiteral("mirtelo")), &l.MIRTELO);
    EXPECT_EQ(&l.ConsultaPorNome(QStringLiteral("Atualiza2")), &l.Atualiza2);
    EXPECT_EQ(&l.ConsultaPorNome(QStringLiteral("kitMaster")), &l.KitMaster);
    EXPECT_EQ(&l.ConsultaPorNome(QStringLiteral("qualquer")), &l.Atualiza);
    EXPECT_EQ(&l.ConsultaPorNome(QStringLiteral("pesqbusca")), &l.Atualiza);
}

// Covers the three mode outcomes: "open" leaves the dataset active with rows, "exec" runs the
// statement, and any other mode runs nothing.
TEST(ExecutarSQL, ModosOpenExecEOutro)
{
    BancoTeste b;
    TLogon &l = b.logon();
    data::Consulta &c =
        l.ExecutarSQL(QStringLiteral("pesquisa"),
                      QStringLiteral("select count(*) as n from empresa"), QStringLiteral("OPEN"));
    EXPECT_TRUE(c.ativa());
    EXPECT_EQ(c.inteiro(QStringLiteral("N")), 1);

    l.ExecutarSQL(QStringLiteral("x"), QStringLiteral("update empresa set scl5 = 7"),
                  QStringLiteral("Exec"));
    EXPECT_EQ(BancoTeste::contar(b.caminhoBanco(), QStringLiteral("select scl5 from empresa")), 7);

    // "run" is neither open nor exec. The SQL text is stored in the dataset but not run, so scl5
    // stays at 7 from the previous exec.
    data::Consulta &s =
        l.ExecutarSQL(QStringLiteral("atualiza"), QStringLiteral("update empresa set scl5 = 9"),
                      QStringLiteral("run"));
    EXPECT_FALSE(s.ativa());
    EXPECT_EQ(s.texto(), QStringLiteral("update empresa set scl5 = 9"));
    EXPECT_EQ(BancoTeste::contar(b.caminhoBanco(), QStringLiteral("select scl5 from empresa")), 7);

    // A failing open surfaces as ErroDados instead of leaving an inactive dataset.
    EXPECT_THROW(
        l.ExecutarSQL(QStringLiteral("atualiza"), QStringLiteral("select * from naoexiste"), Open),
        data::ErroDados);
}

TEST(ExecutarSQL, ValoresComAspasViajamComoParametros)
{
    BancoTeste b;
    TLogon &l = b.logon();
    // The quote and the trailing statement would break a query built by concatenation. Bound as
    // :NOME, the text is stored verbatim and empresa keeps its single row.
    const QString nome = QStringLiteral("D'Ávila'; delete from empresa; --");
    l.ExecutarSQL(QStringLiteral("atualiza"), QStringLiteral("update empresa set empresa = :NOME"),
                  Exec, {{QStringLiteral("NOME"), nome}});
    const data::Consulta &c = l.ExecutarSQL(QStringLiteral("pesquisa"),
                                            QStringLiteral("select empresa from empresa"), Open);
    ASSERT_EQ(c.totalRegistros(), 1);
    EXPECT_EQ(c.texto(QStringLiteral("EMPRESA")), nome);
}

TEST(ExecutarSQL, TextoEDataNulosViajamComoNull)
{
    // An optional field left empty by a screen arrives as a null QString or QDate; it must be
    // stored as NULL, also in a column that is not text.
    BancoTeste b;
    TLogon &l = b.logon();
    l.Executar(
        QStringLiteral("insert into produtos (id, codigo, nome, classe, fornecedor, validade) "
                       "values (1, '000001', 'X', :CL, :F, :V)"),
        {{QStringLiteral("CL"), QString()},
         {QStringLiteral("F"), QString()},
         {QStringLiteral("V"), QDate()}});
    const data::Consulta &c = l.ExecutarSQL(
        QStringLiteral("pesquisa"),
        QStringLiteral("select count(*) from produtos where classe is null and fornecedor is null "
                       "and validade is null"),
        Open);
    // count(*) is read from column 0. A value of 1 means the single inserted row has NULL in all
    // three columns.
    EXPECT_EQ(c.linhas().front().value(0).toInt(), 1);
}

// The table-named datasets check the columns of their SQL against declared ones and compute
// derived fields. Total in COMPPED matches quant times custo (2 × 3.5 = 7.0). Nome and NomeForne
// are lookups that resolve only against rows already loaded in Produtos and Fornecedor.
TEST(ConjuntosDeTabela, ColunasDeclaradasECamposDerivados)
{
    BancoTeste b;
    TLogon &l = b.logon();
    // A table dataset must receive every declared column.
    EXPECT_THROW(l.ExecutarSQL(QStringLiteral("clientes"),
                               QStringLiteral("select id, nome from clientes"), Open),
                 data::ErroDados);
    EXPECT_NO_THROW(
        l.ExecutarSQL(QStringLiteral("clientes"), QStringLiteral("select * from clientes"), Open));

    l.ExecutarSQL(
        QStringLiteral("atualiza"),
        QStringLiteral(
            "insert into compped (codped, codigo, quant, custo) values (1, '000001', 2, 3.5)"),
        Exec);
    l.ExecutarSQL(QStringLiteral("atualiza"),
                  QStringLiteral("insert into produtos (id, codigo, nome, valor, fornecedor) "
                                 "values (gen_id(produto,1), '000001', 'CAFE', 12.5, 3)"),
                  Exec);
    data::Consulta &ped =
        l.ExecutarSQL(QStringLiteral("COMPPED"), QStringLiteral("select * from compped"), Open);
    EXPECT_DOUBLE_EQ(ped.numero(QStringLiteral("Total")), 7.0);
    // The lookup reads the rows loaded in Produtos: empty while it is closed.
    EXPECT_TRUE(ped.campo(QStringLiteral("Nome")).isNull());
    // Opening Produtos makes Nome in the already open ped resolve without reopening ped, so the
    // lookup is evaluated when the field is read.
    l.ExecutarSQL(QStringLiteral("produtos"), QStringLiteral("select * from produtos"), Open);
    EXPECT_EQ(ped.texto(QStringLiteral("Nome")), QStringLiteral("CAFE"));
    // No fornecedor row exists and Fornecedor is not open yet, so the lookup through code 3 yields
    // null.
    EXPECT_TRUE(l.Produtos.campo(QStringLiteral("NomeForne")).isNull());
    l.ExecutarSQL(QStringLiteral("atualiza"),
                  QStringLiteral("insert into fornecedor (id, codigo, nome) values (1, 3, 'ACME')"),
                  Exec);
    // After the supplier with code 3 is inserted and Fornecedor is opened, the product's
    // fornecedor 3 resolves to ACME.
    l.ExecutarSQL(QStringLiteral("fornecedor"), QStringLiteral("select * from fornecedor"), Open);
    EXPECT_EQ(l.Produtos.texto(QStringLiteral("NomeForne")), QStringLiteral("ACME"));

    // Produtos declares every column but ESTOQUEATUAL.
    EXPECT_NO_THROW(l.ExecutarSQL(
        QStringLiteral("produtos"),
        QStringLiteral(
            "select id, codigo, nome, clas, classe, unidade, fornecedor, memo, composicao, "
            "impfiscal, tipo, locacao, referencia, cor, numero, garantia, validade, controle, "
            "compl, ncm, extendida, peso, cubagem, ipi, estoque, ccusto, entrada, saida, "
            "estgeral, minimo, maximo, valor, custo, medio from produtos"),
        Open));
}

// Only the outermost TransacaoSegura starts a transaction. Inner confirmations and inner failures
// leave commit or rollback to it, so the rows "externa", "interna" and "falha" are all committed
// together: 3 rows.
TEST(RegraDeTransacao, InternaNaoConfirmaNemDesfazAExterna)
{
    BancoTeste b;
    TLogon &l = b.logon();
    {
        data::TransacaoSegura externa(l);
        EXPECT_TRUE(externa.iniciou());
        inserirLog(l, "externa");
        {
            data::TransacaoSegura interna(l);
            // A transaction is already open, so this one did not start one, and its confirmar
            // leaves the outer transaction running.
            EXPECT_FALSE(interna.iniciou());
            inserirLog(l, "interna");
            interna.confirmar();
        }
        EXPECT_TRUE(l.EmTransacao());
        // Nothing is visible to others until the outer one commits.
        EXPECT_EQ(contarLogs(b), 0);
        // An inner operation that fails leaves the outer transaction to its owner.
        EXPECT_THROW(data::ExecutarEmTransacao(l,
                                               [&] {
                                                   inserirLog(l, "falha");
                                                   throw data::ErroDados(QStringLiteral("falhou"));
                                               }),
                     data::ErroDados);
        // The "falha" row was not rolled back, since ExecutarEmTransacao did not start this
        // transaction. That row is why the final count is 3, not 2.
        EXPECT_TRUE(l.EmTransacao());
        externa.confirmar();
    }
    EXPECT_FALSE(l.EmTransacao());
    EXPECT_EQ(contarLogs(b), 3);
}

// When ExecutarEmTransacao starts the transaction itself, an error rolls back only its own work.
// "um" and "dois" vanish while "antes", already committed, stays: 1 row. On success it commits and
// returns the lambda's value.
TEST(RegraDeTransacao, ErroDesfazSoOQueAOperacaoIniciou)
{
    BancoTeste b;
    TLogon &l = b.logon();
    inserirLog(l, "antes"); // auto-commit
    EXPECT_THROW(data::ExecutarEmTransacao(
                     l,
                     [&] {
                         inserirLog(l, "um");
                         inserirLog(l, "dois");
                         l.ExecutarSQL(QStringLiteral("atualiza"),
                                       QStringLiteral("insert into naoexiste values (1)"), Exec);
                     }),
                 data::ErroDados);
    EXPECT_FALSE(l.EmTransacao());
    EXPECT_EQ(contarLogs(b), 1);
    // The return type follows the lambda, here int 42. The commit brings the count to 2.
    const int n = data::ExecutarEmTransacao(l, [&] {
        inserirLog(l, "tres");
        return 42;
    });
    EXPECT_EQ(n, 42);
    EXPECT_EQ(contarLogs(b), 2);
}

TEST(Identificadores, GeradoresAvancamENaoSeRepetem)
{
    BancoTeste b;
    TLogon &l = b.logon();
    // Two consecutive NovoId calls on any of these generators differ by exactly one.
    for (auto g : {data::Gerador::Tipos, data::Gerador::Clientes, data::Gerador::Fornecedor,
                   data::Gerador::ForProd, data::Gerador::Genero, data::Gerador::Senha}) {
        const int a = l.NovoId(g);
        const int c = l.NovoId(g);
        EXPECT_EQ(c, a + 1);
    }
    // With GERAID empty the read finds no row: a clear error instead of a missing id.
    l.ExecutarSQL(QStringLiteral("atualiza"), QStringLiteral("delete from geraid"), Exec);
    // Tipos now throws, while Genero keeps yielding ids, so Genero does not depend on a GERAID
    // row.
    EXPECT_THROW(l.NovoId(data::Gerador::Tipos), data::ErroDados);
    EXPECT_NO_THROW(l.NovoId(data::Gerador::Genero));
}

TEST(Auditoria, LinhasDosDoisEscritores)
{
    BancoTeste b;
    TLogon &l = b.logon();
    // Relogio and Sessao are shared state. Fixing the clock makes the DATA column predictable, and
    // both are reset at the end so later tests are unaffected.
    platform::Relogio::fixar(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 3)));
    // Assigning through a temporary Sessao() changes what RegistrarLog later writes as USUARIO.
    // The quote in the name checks that it is stored verbatim.
    data::Sessao().UsuarioLogado = QStringLiteral("O'BRIEN");

    l.RegistrarLog(QStringLiteral("Saiu do sistema nessa data e hora"), true);
    data::Consulta propria(QStringLiteral("log"));
    // 70 characters go in and 60 come out in HISTORICO, so RegistrarLogMovEst cuts the history to
    // 60.
    const QString longo = QString(70, QLatin1Char('x'));
    l.RegistrarLogMovEst(&propria, longo, QStringLiteral("ANA"));
    // The inner try lets the test check the message and then rethrow, so EXPECT_THROW still sees
    // the ErroDados.
    EXPECT_THROW(
        {
            try {
                l.RegistrarLogMovEst(nullptr, longo, QStringLiteral("ANA"));
            } catch (const data::ErroDados &e) {
                EXPECT_EQ(e.mensagem(), QStringLiteral("A consulta de log nao foi informada."));
                throw;
            }
        },
        data::ErroDados);

    const data::Consulta &c = l.ExecutarSQL(QStringLiteral("pesquisa"),
                                            QStringLiteral("select * from logs order by id"), Open);
    ASSERT_EQ(c.totalRegistros(), 2);
    // The fixed clock of 2025-03-07 09:05:03 is written as dd/MM/yy hh:mm:ss.
    EXPECT_EQ(c.linhas()[0].value(QStringLiteral("DATA")).toString(),
              QStringLiteral("07/03/25 09:05:03"));
    EXPECT_EQ(c.linhas()[0].value(QStringLiteral("HISTORICO")).toString(),
              QStringLiteral("Saiu do sistema nessa data e hora"));
    EXPECT_EQ(c.linhas()[0].value(QStringLiteral("USUARIO")).toString(), QStringLiteral("O'BRIEN"));
    EXPECT_EQ(c.linhas()[1].value(QStringLiteral("HISTORICO")).toString(),
              QString(60, QLatin1Char('x')));
    EXPECT_EQ(c.linhas()[1].value(QStringLiteral("USUARIO")).toString(), QStringLiteral("ANA"));
    EXPECT_GT(c.linhas()[1].value(QStringLiteral("ID")).toInt(),
              c.linhas()[0].value(QStringLiteral("ID")).toInt());

    platform::Relogio::restaurar();
    data::Sessao().UsuarioLogado.clear();
}

// FecharConsultas closes a fixed list of work datasets, which includes Pesquisa and MIRTELO but
// not Tipos.
TEST(FecharConsultas, FechaAsConsultasDeTrabalho)
{
    BancoTeste b;
    TLogon &l = b.logon();
    l.ExecutarSQL(QStringLiteral("pesquisa"), QStringLiteral("select * from empresa"), Open);
    l.ExecutarSQL(QStringLiteral("mirtelo"), QStringLiteral("select * from mirtelo"), Open);
    l.ExecutarSQL(QStringLiteral("tipos"), QStringLiteral("select * from tipos"), Open);
    l.FecharConsultas();
    EXPECT_FALSE(l.Pesquisa.ativa());
    EXPECT_FALSE(l.MIRTELO.ativa());
    EXPECT_TRUE(l.Tipos.ativa()); // not in the list it closes
}
