/*
 * Builds the synthetic databases the benchmarks measure. GerarDados writes groups, products and
 * ledger rows from one seeded generator inside a single transaction. CriarBaseGerada creates the
 * file, connects, then either copies a kept file or generates the data and fills the monthly
 * totals. Ledger loads run with the ESTFIC_TOTAIS trigger inactive, so PrepararTotais must follow
 * each one; CarregarLedgerUniforme leaves that call to its caller. InserirEmLote is the shared
 * loop that binds one map of values per row to one statement. Product codes are always six
 * zero-padded digits, so ledger and NFEPROD rows match the PRODUTOS codes.
 */
#include "GeradorDados.h"

#include "data/ErroDados.h"
#include "data/Esquema.h"
#include "data/Logon.h"

#include "data/TotaisMensais.h"
#include "data/Transacao.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <random>

namespace bench {

void DesligarTotais(data::TLogon &logon)
{
    // Once the trigger is inactive, inserts into ESTFIC no longer keep the monthly totals, so they
    // stay wrong until PrepararTotais fills them.
    logon.Executar(QStringLiteral("ALTER TRIGGER ESTFIC_TOTAIS INACTIVE"));
}

double PrepararTotais(data::TLogon &logon)
{
    // Only the totals pass is timed. The seconds are both printed and returned, so callers can add
    // them to their own reports.
    QElapsedTimer relogio;
    relogio.start();
    data::PrepararTotaisMensais(logon);
    const double s = relogio.elapsed() / 1000.0;
    std::printf("totais mensais preparados a partir do ledger em %.1f s\n", s);
    return s;
}

void GerarDados(data::TLogon &logon, const Volume &volume)
{
    // Every draw below comes from this one generator in a fixed order, so the same seed and Volume
    // give the same rows. Adding, removing or reordering a draw changes all data drawn after it.
    std::mt19937 sorteio(volume.semente);
    // Loaded as an older database would be, then given its totals as the upgrade does.
    DesligarTotais(logon);
    // Each statement text is prepared once by the connection and reused for every row.
    data::ExecutarEmTransacao(logon, [&] {
        // Group codes run from 1 to grupos, and names are padded to three digits: g = 7 gives
        // "GRUPO 007". Products later pick their CLASSE in this same range.
        data::Consulta grupo(QStringLiteral("Grupo"));
        grupo.anexar(logon.NomeConexao());
        grupo.definirTexto(QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME) "
                                          "VALUES (GEN_ID(TIPOS, 1), :C, :N)"));
        for (int g = 1; g <= volume.grupos; ++g) {
            grupo.definirParametro(QStringLiteral("C"), g);
            grupo.definirParametro(QStringLiteral("N"),
                                   QStringLiteral("GRUPO %1").arg(g, 3, 10, QLatin1Char('0')));
            grupo.executar();
        }

        // Costs are drawn in whole cents and divided by 100, so a draw of 1234 gives 12.34, and
        // values stay between 0.50 and 500.00.
        std::uniform_int_distribution<int> qualGrupo(1, volume.grupos);
        std::uniform_int_distribution<int> centavos(50, 50000);
        data::Consulta produto(QStringLiteral("Produto"));
        produto.anexar(logon.NomeConexao());
        produto.definirTexto(
            QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, CUSTO, FORNECEDOR, "
                           "UNIDADE) VALUES (GEN_ID(PRODUTO, 1), :C, :N, :K, :V, :F, 'UN')"));
        // Codes are p padded to six digits ("000042" for 42), the same form as CodigoProduto and
        // the ledger rows below. CLASSE holds the group number as text, and the supplier is p %
        // 50, so 0 to 49.
        for (int p = 1; p <= volume.produtos; ++p) {
            produto.definirParametro(QStringLiteral("C"),
                                     QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0')));
            produto.definirParametro(
                QStringLiteral("N"),
                QStringLiteral("PRODUTO SINTETICO NUMERO %1").arg(p, 6, 10, QLatin1Char('0')));
            produto.definirParametro(QStringLiteral("K"), QString::number(qualGrupo(sorteio)));
            produto.definirParametro(QStringLiteral("V"), centavos(sorteio) / 100.0);
            produto.definirParametro(QStringLiteral("F"), p % 50);
            produto.executar();
        }

        // The range is inclusive at both ends: qualDia draws from 0 to dias, so addDays can land
        // on fim itself.
        const qint64 dias = volume.inicio.daysTo(volume.fim);
        std::uniform_int_distribution<int> qualProduto(1, volume.produtos);
        std::uniform_int_distribution<qint64> qualDia(0, dias);
        // Quantities run from 0.1 to 200.0 in steps of 0.1 (draw / 10). About 55% of rows are
        // entries.
        std::uniform_int_distribution<int> quantidade(1, 2000);
        std::bernoulli_distribution ehEntrada(0.55);
        data::Consulta movimento(QStringLiteral("Movimento"));
        movimento.anexar(logon.NomeConexao());
        movimento.definirTexto(
            QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, "
                           "VALOR) VALUES (GEN_ID(ESTFIC, 1), :C, :D, :H, :E, :S, :V)"));
        // This null of type Double is bound to whichever of ENTRADA or SAIDA the row leaves empty,
        // so each row carries exactly one quantity.
        const QVariant nulo(QMetaType(QMetaType::Double));
        for (int m = 0; m < volume.movimentos; ++m) {
            // For every row the draws happen in this order: quantity, kind, product, day, value.
            // The row contents depend on that order.
            const double q = quantidade(sorteio) / 10.0;
            const bool entrada = ehEntrada(sorteio);
            movimento.definirParametro(
                QStringLiteral("C"),
                QStringLiteral("%1").arg(qualProduto(sorteio), 6, 10, QLatin1Char('0')));
            movimento.definirParametro(QStringLiteral("D"),
                                       volume.inicio.addDays(qualDia(sorteio)));
            movimento.definirParametro(QStringLiteral("H"),
                                       entrada ? QStringLiteral("ENTRADA SINTETICA")
                                               : QStringLiteral("SAIDA SINTETICA"));
            movimento.definirParametro(QStringLiteral("E"), entrada ? QVariant(q) : nulo);
            movimento.definirParametro(QStringLiteral("S"), entrada ? nulo : QVariant(q));
            movimento.definirParametro(QStringLiteral("V"), centavos(sorteio) / 100.0);
            movimento.executar();
        }
        // No WHERE clause, so every EMPRESA row gets this name and city, inside the same
        // transaction as the load.
        logon.Executar(QStringLiteral("UPDATE EMPRESA SET EMPRESA = :E, CIDADE = :C"),
                       {{QStringLiteral("E"), QStringLiteral("EMPRESA DE MEDICAO LTDA")},
                        {QStringLiteral("C"), QStringLiteral("CURITIBA")}});
    });
}

bool CriarBaseGerada(BaseGerada &base, Volume volume)
{
    // MIRTELO_DIR points at the temporary folder before the database is created. The folder, file
    // and PDFs written there go away when base is destroyed, because QTemporaryDir removes its
    // folder.
    qputenv("MIRTELO_DIR", base.pasta.path().toUtf8());
    base.arquivo = base.pasta.path() + QStringLiteral("/bench.fdb");
    // The database is created and connected before the size overrides are read. A kept file
    // therefore replaces this freshly created one.
    data::CriarBancoDados(base.arquivo);
    base.logon = std::make_unique<data::TLogon>();
    if (!base.logon->ConectarEm(base.arquivo)) {
        std::fprintf(stderr, "%s\n", qPrintable(base.logon->ErroConexao()));
        return false;
    }
    // When a variable is unset, not a number or not positive, qEnvironmentVariableIntValue answers
    // 0 and the Volume size is kept.
    if (qEnvironmentVariableIntValue("MIRTELO_BENCH_PRODUTOS") > 0)
        volume.produtos = qEnvironmentVariableIntValue("MIRTELO_BENCH_PRODUTOS");
    if (qEnvironmentVariableIntValue("MIRTELO_BENCH_MOVIMENTOS") > 0)
        volume.movimentos = qEnvironmentVariableIntValue("MIRTELO_BENCH_MOVIMENTOS");
    // MIRTELO_BENCH_BASE keeps a generated file between runs of the same volume: a file of that
    // name is copied instead of generated again (delete it after a schema change), or written
    // after the first generation.
    const QString guardada = qEnvironmentVariable("MIRTELO_BENCH_BASE");
    // A kept file is used as it is: no generation and no PrepararTotais, and the size overrides
    // have no effect. Its totals come from the run that wrote it. The connection is closed first
    // so the file can be removed and replaced.
    if (!guardada.isEmpty() && QFile::exists(guardada)) {
        base.logon->Desconectar();
        QFile::remove(base.arquivo);
        if (!QFile::copy(guardada, base.arquivo) || !base.logon->ConectarEm(base.arquivo)) {
            std::fprintf(stderr, "nao foi possivel usar %s\n", qPrintable(guardada));
            return false;
        }
        std::printf("dados: copiados de %s\n", qPrintable(guardada));
        return true;
    }
    QElapsedTimer relogio;
    relogio.start();
    GerarDados(*base.logon, volume);
    std::printf("dados: %d grupos, %d produtos, %d movimentos gerados em %.1f s\n", volume.grupos,
                volume.produtos, volume.movimentos, relogio.elapsed() / 1000.0);
    PrepararTotais(*base.logon);
    // The connection is closed before the copy, so the copy is taken from a closed file. It then
    // reconnects for the benchmarks.
    if (!guardada.isEmpty()) {
        base.logon->Desconectar();
        QFile::copy(base.arquivo, guardada);
        if (!base.logon->ConectarEm(base.arquivo))
            return false;
    }
    return true;
}

void InserirEmLote(data::TLogon &logon, const QString &sql, int n,
                   const std::function<QVariantMap(int)> &valores)
{
    // All n rows share one transaction and one prepared statement. Each row binds only the keys
    // present in valores(i), and n <= 0 inserts nothing.
    data::ExecutarEmTransacao(logon, [&] {
        data::Consulta insercao(QStringLiteral("Lote"));
        insercao.anexar(logon.NomeConexao());
        insercao.definirTexto(sql);
        for (int i = 0; i < n; ++i) {
            const QVariantMap v = valores(i);
            for (auto it = v.begin(); it != v.end(); ++it)
                insercao.definirParametro(it.key(), it.value());
            insercao.executar();
        }
    });
}

void CarregarLedgerUniforme(data::TLogon &logon, int produtos, int linhas)
{
    // Only the trigger is switched off here. The caller must run PrepararTotais after this load.
    DesligarTotais(logon);
    // Products get a fixed cost, average, price and minimum, with codes CodigoProduto(i + 1), so
    // numbers 1 to produtos.
    InserirEmLote(logon,
                  QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO, MEDIO, VALOR, "
                                 "MINIMO) VALUES (GEN_ID(PRODUTO, 1), :C, :N, 2.5, 2.5, 4, 0)"),
                  produtos, [](int i) {
                      return QVariantMap{
                          {QStringLiteral("C"), CodigoProduto(i + 1)},
                          {QStringLiteral("N"), QStringLiteral("PRODUTO %1").arg(i + 1)}};
                  });
    // Dates count back from the day the load runs, so they differ between runs, unlike the seeded
    // GerarDados.
    const QDate hoje = QDate::currentDate();
    InserirEmLote(
        logon,
        QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, VALOR, "
                       "SDATA) VALUES (GEN_ID(ESTFIC, 1), :C, :D, 'CARGA', :E, :S, 2.5, '0')"),
        linhas, [&](int i) {
            // Row i goes to product i % produtos + 1 and to day -(i % 1500), so consecutive rows
            // cycle through the products. With 20,000 products, product 000001 gets rows 0, 20000,
            // 40000 and so on. One row in three (i = 0, 3, 6…) is an exit of 3; the rest are
            // entries of 5. produtos must be positive, or i % produtos divides by zero.
            return QVariantMap{{QStringLiteral("C"), CodigoProduto(i % produtos + 1)},
                               {QStringLiteral("D"), hoje.addDays(-(i % 1500))},
                               {QStringLiteral("E"), i % 3 == 0 ? 0.0 : 5.0},
                               {QStringLiteral("S"), i % 3 == 0 ? 3.0 : 0.0}};
        });
}

QString CodigoProduto(int numero)
{
    // Zeros pad the number to a width of six. A number of seven or more digits comes out whole,
    // not cut.
    return QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

} // namespace bench
