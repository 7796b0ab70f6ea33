#include "data/ErroDados.h"
#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/TotaisMensais.h"
#include "platform/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/RelatoriosDiretos.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace {

const QVariant semNumero(QMetaType(QMetaType::Double));
const QVariant semData(QMetaType(QMetaType::QDate));
const QVariant semCodigo(QMetaType(QMetaType::QString));

void lancar(data::TLogon &l, const QVariant &codigo, const QVariant &dia, const QVariant &entrada,
            const QVariant &saida)
{
    l.Executar(QStringLiteral("insert into estfic (id, codigo, data, entrada, saida) values "
                              "(gen_id(estfic,1), :C, :D, :E, :S)"),
               {{QStringLiteral("C"), codigo},
                {QStringLiteral("D"), dia},
                {QStringLiteral("E"), entrada},
                {QStringLiteral("S"), saida}});
}

std::string descrever(const std::vector<data::DiferencaTotais> &d)
{
    std::string t;
    for (const auto &x : d)
        t += x.Codigo.toStdString() + " " + std::to_string(x.Mes) + " ledger " +
             std::to_string(x.EntradaLedger) + "/" + std::to_string(x.SaidaLedger) + "/" +
             std::to_string(x.LinhasLedger) + " totais " + std::to_string(x.EntradaTotais) + "/" +
             std::to_string(x.SaidaTotais) + "/" + std::to_string(x.LinhasTotais) + "\n";
    return t;
}

// "CODIGO MES ENTRADA SAIDA LINHAS" of every totals row.
QStringList totais(data::TLogon &l)
{
    QStringList t;
    // The months between a code's first and last with nothing in them carry its sums on.
    const data::Consulta c = l.Consultar(
        QStringLiteral("select codigo, mes, entrada, saida, linhas from estmes where linhas <> 0 "
                       "order by codigo, mes"));
    for (const QSqlRecord &r : c.linhas())
        t << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(r.value(0).toString().trimmed(), r.value(1).toString())
                 .arg(r.value(2).toDouble())
                 .arg(r.value(3).toDouble())
                 .arg(r.value(4).toInt());
    return t;
}

// A ledger of every kind of row: NULL quantities, no date, dates of 1899 and 2099, no code,
// a code with a trailing blank.
void ledgerVariado(data::TLogon &l)
{
    lancar(l, QStringLiteral("000001"), QDate(2024, 3, 5), 10.0, semNumero);
    lancar(l, QStringLiteral("000001"), QDate(2024, 3, 31), semNumero, 2.5);
    lancar(l, QStringLiteral("000001"), QDate(2024, 4, 1), 0.0, 1.25);
    lancar(l, QStringLiteral("000001"), semData, 3.0, semNumero);
    lancar(l, QStringLiteral("000002"), QDate(1899, 12, 31), 7.0, 0.0);
    lancar(l, QStringLiteral("000002"), QDate(2099, 1, 1), semNumero, semNumero);
    lancar(l, semCodigo, QDate(2024, 3, 5), 99.0, semNumero);
    lancar(l, QStringLiteral("000003 "), QDate(2024, 3, 6), 1.0, semNumero);
    lancar(l, QStringLiteral("000003"), QDate(2024, 3, 7), 2.0, semNumero);
}

// A fixture backup restored beside the test's database; empty when gbak failed.
QString restaurar(BancoTeste &banco, const QString &fixture)
{
    const QString arquivo = banco.pasta() + QStringLiteral("/anterior.fdb");
    QProcess gbak;
    gbak.start(platform::ProgramaGbak(),
               {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                QStringLiteral(DIR_FIXTURES "/") + fixture, arquivo});
    if (!gbak.waitForFinished(60000) || gbak.exitCode() != 0) {
        ADD_FAILURE() << gbak.readAllStandardError().toStdString();
        return {};
    }
    return arquivo;
}

} // namespace

// Each change to the ledger, whoever types it, leaves the totals equal to the ledger summed
// again: inserts of every kind of row, updates that move a row to another month, another
// product, no date or no code, changes of quantity, updates of other columns, deletes.
TEST(TotaisMensais, IguaisAoLedgerSomadoDepoisDeCadaAlteracao)
{
    BancoTeste banco;
    data::TLogon &l = banco.logon();
    ASSERT_TRUE(data::TotaisMensaisProntos(l));
    ledgerVariado(l);
    EXPECT_EQ(totais(l),
              (QStringList{
                  QStringLiteral("000001 0 3 0 1"), QStringLiteral("000001 202403 10 2.5 2"),
                  QStringLiteral("000001 202404 0 1.25 1"), QStringLiteral("000002 189912 7 0 1"),
                  QStringLiteral("000002 209901 0 0 1"), QStringLiteral("000003 202403 3 0 2")}));
    EXPECT_EQ(descrever(data::VerificarTotaisMensais(l)), "");

    const struct
    {
        const char *caso;
        const char *sql;
    } passos[] = {
        {"outro mes", "update estfic set data = '2024-05-20' where data = '2024-03-31'"},
        {"outro produto", "update estfic set codigo = '000002' where data = '2024-04-01'"},
        {"sem data", "update estfic set data = null where data = '2024-03-05' and codigo = "
                     "'000001'"},
        {"com data de novo", "update estfic set data = '2023-12-31' where data is null and "
                             "entrada = 10"},
        {"sem codigo", "update estfic set codigo = null where codigo = '000003'"},
        {"codigo de volta", "update estfic set codigo = '000004' where entrada = 99"},
        {"quantidades", "update estfic set entrada = 4.75, saida = null where codigo = '000004'"},
        {"outras colunas", "update estfic set sdata = '0', historico = 'X'"},
        {"exclusao", "delete from estfic where codigo = '000002' and data = '2099-01-01'"},
        {"ultima linha do mes", "delete from estfic where data = '2024-05-20'"},
        {"varias de uma vez", "update estfic set data = dateadd(40 day to data) where data is "
                              "not null"},
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.caso);
        l.Executar(QString::fromLatin1(p.sql));
        EXPECT_EQ(descrever(data::VerificarTotaisMensais(l)), "");
        // A month whose last row left keeps its row, empty, carrying the sums before it on.
        if (std::string(p.caso) == "ultima linha do mes") {
            const data::Consulta mes = l.Consultar(QStringLiteral(
                "select linhas, acumentrada, acumsaida from estmes where mes = 202405 and codigo "
                "= '000001'"));
            ASSERT_EQ(mes.totalRegistros(), 1);
            EXPECT_EQ(mes.inteiro(QStringLiteral("LINHAS")), 0);
            EXPECT_DOUBLE_EQ(mes.numero(QStringLiteral("ACUMENTRADA")), 10);
            EXPECT_DOUBLE_EQ(mes.numero(QStringLiteral("ACUMSAIDA")), 0);
        }
    }
    l.Executar(QStringLiteral("delete from estfic"));
    EXPECT_EQ(totais(l), QStringList());
}

// A change rolled back takes its totals with it; the check finds a total changed behind the
// trigger's back, and the repair rebuilds every total from the ledger.
TEST(TotaisMensais, DesfeitoNaoContaEVerificacaoEReparoAcham)
{
    BancoTeste banco;
    data::TLogon &l = banco.logon();
    ledgerVariado(l);
    const QStringList antes = totais(l);
    l.IniciarTransacao();
    lancar(l, QStringLiteral("000001"), QDate(2024, 3, 9), 5.0, semNumero);
    l.Executar(QStringLiteral("delete from estfic where codigo = '000002'"));
    l.DesfazerTransacao();
    EXPECT_EQ(totais(l), antes);

    l.Executar(QStringLiteral("update estmes set entrada = entrada + 0.001 where mes = 202403 "
                              "and codigo = '000001'"));
    l.Executar(QStringLiteral("delete from estmes where mes = 189912"));
    l.Executar(QStringLiteral("insert into estmes (codigo, mes, entrada, saida, linhas) values "
                              "('000009', 202001, 1, 0, 1)"));
    // The kept balance opening balances read from, off by 2.
    l.Executar(QStringLiteral("update estsaldo set saldo = saldo + 2 where codigo = '000001'"));
    // A month's carried sums, behind the trigger's back, where the months' own sums are right.
    l.Executar(QStringLiteral("update estmes set acumsaida = acumsaida + 1 where mes = 202403 "
                              "and codigo = '000003'"));
    const auto diferencas = data::VerificarTotaisMensais(l);
    ASSERT_EQ(diferencas.size(), 5u) << descrever(diferencas);
    EXPECT_TRUE(diferencas[4].SaldoMantido);
    EXPECT_EQ(diferencas[4].Codigo, QStringLiteral("000001"));
    EXPECT_DOUBLE_EQ(diferencas[4].EntradaTotais - diferencas[4].EntradaLedger, 2);
    // Carried sums: the first month they go wrong, once per code whose months are right.
    EXPECT_TRUE(diferencas[3].Acumulado);
    EXPECT_EQ(diferencas[3].Codigo, QStringLiteral("000003"));
    EXPECT_EQ(diferencas[3].Mes, 202403);
    EXPECT_DOUBLE_EQ(diferencas[3].SaidaTotais - diferencas[3].SaidaLedger, 1);
    EXPECT_EQ(diferencas[0].Codigo, QStringLiteral("000001"));
    EXPECT_EQ(diferencas[0].Mes, 202403);
    EXPECT_DOUBLE_EQ(diferencas[0].EntradaLedger, 10);
    EXPECT_DOUBLE_EQ(diferencas[0].EntradaTotais, 10.001);
    EXPECT_EQ(diferencas[1].Codigo, QStringLiteral("000002"));
    EXPECT_EQ(diferencas[1].LinhasTotais, 0);
    EXPECT_EQ(diferencas[2].Codigo, QStringLiteral("000009"));
    EXPECT_EQ(diferencas[2].LinhasLedger, 0);

    data::RefazerTotaisMensais(l);
    EXPECT_EQ(descrever(data::VerificarTotaisMensais(l)), "");
    EXPECT_EQ(totais(l), antes);
}

// A database of the previous version (no totals table, no trigger) gets both on the upgrade,
// filled from its ledger, with progress. A fill stopped half-way leaves it as it was - no
// trigger, no totals, the ledger untouched - and the next open fills it.
TEST(TotaisMensais, AtualizacaoDeBancoAntigoInterrompidaEDepoisCompleta)
{
    BancoTeste banco;
    data::TLogon &l = banco.logon();
    // The previous version's schema: the same tables without the totals.
    l.Executar(QStringLiteral("drop trigger estfic_totais"));
    l.Executar(QStringLiteral("drop table estmes"));
    l.Executar(QStringLiteral("drop index ix_estfic_codigo_data"));
    ASSERT_FALSE(data::TotaisMensaisProntos(l));
    // More than one slice of row numbers, so the fill reports steps and can stop between them.
    l.Executar(QStringLiteral("set generator estfic to 0"));
    ledgerVariado(l);
    l.Executar(QStringLiteral("set generator estfic to 150000"));
    ledgerVariado(l);
    const int linhas = BancoTeste::contar(banco.caminhoBanco(), QStringLiteral("select count(*) "
                                                                               "from estfic"));

    EXPECT_EQ(data::AtualizarEsquema(l).filter(QStringLiteral("ESTMES")).size(), 1);
    std::vector<std::pair<int, int>> passos;
    try {
        data::PrepararTotaisMensais(l, [&](int feito, int total) {
            passos.emplace_back(feito, total);
            if (feito == 1)
                throw std::runtime_error("interrompido");
        });
        ADD_FAILURE() << "a preparacao deveria ter parado";
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(l.EmTransacao());
    EXPECT_FALSE(data::TotaisMensaisProntos(l));
    EXPECT_EQ(BancoTeste::contar(banco.caminhoBanco(), QStringLiteral("select count(*) from "
                                                                      "estmes")),
              0);
    EXPECT_EQ(BancoTeste::contar(banco.caminhoBanco(), QStringLiteral("select count(*) from "
                                                                      "estfic")),
              linhas);
    // Reports still answer from the ledger meanwhile.
    compararBalancetes(l, QDate(2024, 3, 6), QDate(2024, 4, 1), 0);

    passos.clear();
    EXPECT_TRUE(data::PrepararTotaisMensais(
        l, [&](int feito, int total) { passos.emplace_back(feito, total); }));
    EXPECT_EQ(passos, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_TRUE(data::TotaisMensaisProntos(l));
    EXPECT_EQ(descrever(data::VerificarTotaisMensais(l)), "");
    EXPECT_FALSE(l.Consultar(QStringLiteral("select 1 from rdb$indices where rdb$index_name = "
                                            "'IX_ESTFIC_CODIGO_DATA'"))
                     .vazia());
    EXPECT_FALSE(data::PrepararTotaisMensais(l));
    // The trigger keeps them from now on.
    lancar(l, QStringLiteral("000001"), QDate(2024, 3, 9), 5.0, semNumero);
    EXPECT_EQ(descrever(data::VerificarTotaisMensais(l)), "");
    compararTodos(l, QDate(2024, 3, 6), QDate(2024, 4, 1), {QStringLiteral("000001")});
}

// The months a panel reads: whole months of one product or of all, in order.
TEST(TotaisMensais, MovimentoMensalPorProduto)
{
    BancoTeste banco;
    data::TLogon &l = banco.logon();
    ledgerVariado(l);
    const auto todos = data::LerMovimentoMensal(l, QDate(2024, 3, 20), QDate(2024, 4, 2));
    ASSERT_EQ(todos.size(), 3u);
    EXPECT_EQ(todos[0].Codigo, QStringLiteral("000001"));
    EXPECT_EQ(todos[0].Mes, QDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(todos[0].Entradas, 10);
    EXPECT_DOUBLE_EQ(todos[0].Saidas, 2.5);
    EXPECT_EQ(todos[1].Mes, QDate(2024, 4, 1));
    EXPECT_EQ(todos[2].Codigo.trimmed(), QStringLiteral("000003"));
    EXPECT_DOUBLE_EQ(todos[2].Entradas, 3);
    const auto um = data::LerMovimentoMensal(l, QDate(1899, 1, 1), QDate(2099, 12, 31),
                                             QStringLiteral("000002"));
    ASSERT_EQ(um.size(), 2u);
    EXPECT_EQ(um[0].Mes, QDate(1899, 12, 1));
    EXPECT_EQ(um[1].Mes, QDate(2099, 1, 1));
}

// Periods cut inside months at both ends, one day, the first and last day of a month, a year
// boundary, a whole year: every ledger report equals its plain statement, on a generated
// ledger that was then corrected and partly deleted.
TEST(TotaisMensais, RelatoriosIguaisAoLedgerEmPeriodosCortados)
{
    BancoTeste banco;
    data::TLogon &l = banco.logon();
    std::mt19937 sorteio(11);
    std::uniform_int_distribution<int> qual(1, 60);
    std::uniform_int_distribution<int> dia(0, 800);
    std::uniform_int_distribution<int> milesimos(0, 20000);
    l.IniciarTransacao();
    for (int p = 1; p <= 60; ++p)
        l.Executar(QStringLiteral("insert into produtos (id, codigo, nome, classe, fornecedor, "
                                  "custo, minimo) values (gen_id(produto,1), :C, :N, '1', :F, 2, "
                                  ":M)"),
                   {{QStringLiteral("C"), QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0'))},
                    {QStringLiteral("N"), QStringLiteral("P%1").arg(p % 17)},
                    {QStringLiteral("F"), p % 4},
                    {QStringLiteral("M"), p % 3 == 0 ? 500.0 : 0.0}});
    for (int m = 0; m < 3000; ++m) {
        const bool entrada = milesimos(sorteio) % 3 != 0;
        const double q = milesimos(sorteio) / 1000.0;
        lancar(l, QStringLiteral("%1").arg(qual(sorteio), 6, 10, QLatin1Char('0')),
               QDate(2023, 1, 1).addDays(dia(sorteio)), entrada ? QVariant(q) : semNumero,
               entrada ? semNumero : QVariant(q));
    }
    l.ConfirmarTransacao();
    l.Executar(QStringLiteral("update estfic set data = dateadd(17 day to data), entrada = "
                              "entrada * 2 where mod(id, 7) = 0"));
    l.Executar(QStringLiteral("update estfic set codigo = '000001' where mod(id, 11) = 0"));
    l.Executar(QStringLiteral("delete from estfic where mod(id, 13) = 0"));
    ASSERT_EQ(descrever(data::VerificarTotaisMensais(l)), "");

    const QStringList codigos{QStringLiteral("000001"), QStringLiteral("000007")};
    const struct
    {
        QDate inicio;
        QDate fim;
    } periodos[] = {
        {QDate(2024, 3, 14), QDate(2024, 7, 9)},   // cut at both ends
        {QDate(2024, 3, 14), QDate(2024, 3, 20)},  // inside one month
        {QDate(2024, 2, 29), QDate(2024, 2, 29)},  // one day, the last of a month
        {QDate(2024, 6, 1), QDate(2024, 6, 1)},    // one day, the first of a month
        {QDate(2023, 12, 20), QDate(2024, 1, 10)}, // across a year boundary
        {QDate(2024, 1, 1), QDate(2024, 12, 31)},  // whole months only
        {QDate(2023, 1, 1), QDate(2025, 3, 31)},   // the whole ledger
    };
    for (const auto &p : periodos) {
        SCOPED_TRACE(p.inicio.toString(Qt::ISODate).toStdString());
        compararTodos(l, p.inicio, p.fim, codigos);
    }
}

// The backup of a database made by the version before the totals, restored and opened: the
// upgrade adds the table, fills it from the ledger with progress and adds the trigger; the
// totals then equal the ledger and every report equals its plain statement.
TEST(TotaisMensais, BancoDaVersaoAnteriorGanhaOsTotais)
{
    BancoTeste banco;
    const QString arquivo = restaurar(banco, QStringLiteral("banco_sem_totais.fbk"));
    ASSERT_FALSE(arquivo.isEmpty());

    data::TLogon l;
    ASSERT_TRUE(l.ConectarEm(arquivo)) << l.ErroConexao().toStdString();
    EXPECT_FALSE(data::TotaisMensaisProntos(l));
    EXPECT_EQ(data::AtualizarEsquema(l).filter(QStringLiteral("ESTMES")).size(), 1);
    std::vector<std::pair<int, int>> passos;
    EXPECT_TRUE(data::PrepararTotaisMensais(
        l, [&](int feito, int total) { passos.emplace_back(feito, total); }));
    EXPECT_EQ(passos, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(descrever(data::VerificarTotaisMensais(l)), "");
    EXPECT_EQ(l.Consultar(QStringLiteral("select sum(linhas) as n from estmes"))
                  .inteiro(QStringLiteral("N")),
              241);
    const QStringList codigos{QStringLiteral("000001"), QStringLiteral("000004")};
    compararTodos(l, QDate(2023, 12, 10), QDate(2024, 2, 20), codigos);
    compararTodos(l, QDate(2024, 1, 1), QDate(2024, 1, 31), codigos);
    // Postings from now on are summed by the trigger.
    lancar(l, QStringLiteral("000004"), QDate(2024, 1, 15), 1.5, semNumero);
    l.Executar(QStringLiteral("delete from estfic where id = 7"));
    EXPECT_EQ(descrever(data::VerificarTotaisMensais(l)), "");
    l.Desconectar();
}

// A database of the version whose totals held each month's sums alone (no carried sums, months
// without rows missing) gets the carried sums on the next open, filled from its ledger; its
// reports answer from the ledger until then and from the totals after, the same rows.
TEST(TotaisMensais, TotaisSemAcumuladosGanhamOsAcumulados)
{
    BancoTeste banco;
    const QString arquivo = restaurar(banco, QStringLiteral("banco_totais_sem_acumulados.fbk"));
    ASSERT_FALSE(arquivo.isEmpty());

    data::TLogon l;
    ASSERT_TRUE(l.ConectarEm(arquivo)) << l.ErroConexao().toStdString();
    EXPECT_FALSE(data::TotaisMensaisProntos(l));
    const QStringList codigos{QStringLiteral("000001"), QStringLiteral("000002"),
                              QStringLiteral("000003")};
    compararTodos(l, QDate(2024, 1, 10), QDate(2024, 3, 31), codigos);
    EXPECT_TRUE(data::AtualizarEsquema(l).isEmpty());
    EXPECT_TRUE(data::PrepararTotaisMensais(l));
    EXPECT_TRUE(data::TotaisMensaisProntos(l));
    EXPECT_EQ(descrever(data::VerificarTotaisMensais(l)), "");
    // 000002 moved in January and June: the months between carry January's entry.
    EXPECT_EQ(l.Consultar(QStringLiteral("select count(*) as n from estmes where codigo = "
                                         "'000002' and mes between 202401 and 202406 and "
                                         "acumentrada = 7.125"))
                  .inteiro(QStringLiteral("N")),
              6);
    for (const auto &[de, ate] : {std::pair{QDate(2024, 1, 10), QDate(2024, 3, 31)},
                                  std::pair{QDate(2024, 4, 1), QDate(2024, 5, 31)},
                                  std::pair{QDate(2023, 11, 1), QDate(2024, 2, 29)}})
        compararTodos(l, de, ate, codigos);
    lancar(l, QStringLiteral("000003"), QDate(2023, 6, 2), 1.0, semNumero);
    lancar(l, QStringLiteral("000002"), QDate(2024, 9, 2), semNumero, 0.5);
    EXPECT_EQ(descrever(data::VerificarTotaisMensais(l)), "");
    compararTodos(l, QDate(2023, 6, 1), QDate(2024, 8, 31), codigos);
    l.Desconectar();
}
