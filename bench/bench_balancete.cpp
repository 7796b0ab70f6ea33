// The monthly stock balance on a generated ledger: the query alone, the layout into pages
// alone, and both as the screen runs them; the balance by supplier, which sums the ledger the
// same way, the current stock and one product's movement sheet, each as a whole.
#include "ProgramaBench.h"

#include "data/Esquema.h"
#include "data/Logon.h"
#include "data/LogonRelatorios.h"
#include "reports/DadosEstoqueAtual.h"
#include "reports/FormBal.h"
#include "reports/FormFicQui.h"
#include "reports/FormRapQui.h"
#include "reports/Producao.h"
#include "reports/engine/Pintura.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

// RodarComBaseGerada sets this for the duration of relatorioCompleto and the benchmarks; it is
// null outside that time.
bench::BaseGerada *base = nullptr;
// Goal of the whole monthly balance: 700 ms at 1,000,000 ledger rows, 1 s at 10,000,000.
int metaBalancete = 700;

// Each period is held as a QDateTime at midnight and lies within the default Volume date range.
const QDateTime inicioMes(QDate(2024, 3, 1), QTime());
const QDateTime fimMes(QDate(2024, 3, 31), QTime());
const QDateTime inicioAno(QDate(2024, 1, 1), QTime());
const QDateTime fimAno(QDate(2024, 12, 31), QTime());

// Every benchmark opens the balance through here, on the single shared connection in base.
void consultar(data::Consulta &q, const QDateTime &inicio, const QDateTime &fim, int grupo)
{
    data::AbrirBalanceteMensal(*base->logon, &q, inicio, fim, grupo);
}

void BM_ConsultaBalancete(benchmark::State &estado)
{
    // q is created once and reopened on each iteration, so its construction is not timed.
    data::Consulta q;
    // The two Args below pass group 0, which covers all groups as in relatorioCompleto, and group
    // 7, which covers one group.
    const int grupo = static_cast<int>(estado.range(0));
    for (auto _ : estado) {
        consultar(q, inicioMes, fimMes, grupo);
        benchmark::DoNotOptimize(q.totalRegistros());
    }
    // The counter reports the row count of the last open.
    estado.counters["produtos"] = q.totalRegistros();
}
BENCHMARK(BM_ConsultaBalancete)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_PaginarBalancete(benchmark::State &estado)
{
    data::Consulta q;
    data::Consulta empresa;
    // The query and company are opened once outside the loop, so only the layout is timed. Each
    // iteration builds a new TFormBal over the same open result.
    consultar(q, inicioMes, fimMes, 0);
    data::AbrirEmpresaRelatorio(*base->logon, &empresa);
    int paginas = 0;
    for (auto _ : estado) {
        relatorios::TFormBal form;
        form.Configurar(&q, &empresa, relatorios::TextoPeriodo(inicioMes.date(), fimMes.date()));
        paginas = form.Gerar().totalPaginas();
    }
    estado.counters["produtos"] = q.totalRegistros();
    estado.counters["paginas"] = paginas;
}
BENCHMARK(BM_PaginarBalancete)->Unit(benchmark::kMillisecond);

// Query and layout together, over a month and over a year.
void BM_BalanceteCompleto(benchmark::State &estado)
{
    // Arg 1 runs the year and Arg 0 the month.
    const bool ano = estado.range(0) == 1;
    data::Consulta empresa;
    int paginas = 0;
    for (auto _ : estado) {
        // A fresh Consulta and a reopened company on each iteration make every iteration pay for
        // everything the screen does.
        data::Consulta q;
        data::AbrirEmpresaRelatorio(*base->logon, &empresa);
        consultar(q, ano ? inicioAno : inicioMes, ano ? fimAno : fimMes, 0);
        relatorios::TFormBal form;
        form.Configurar(&q, &empresa, QStringLiteral("periodo"));
        paginas = form.Gerar().totalPaginas();
    }
    estado.counters["paginas"] = paginas;
}
BENCHMARK(BM_BalanceteCompleto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The balance by supplier, query and layout, over a month and over a year.
void BM_BalanceteFornecedorCompleto(benchmark::State &estado)
{
    const bool ano = estado.range(0) == 1;
    data::Consulta empresa;
    int paginas = 0;
    for (auto _ : estado) {
        data::Consulta q;
        data::AbrirEmpresaRelatorio(*base->logon, &empresa);
        data::AbrirBalanceteFornecedor(*base->logon, &q, ano ? inicioAno : inicioMes,
                                       ano ? fimAno : fimMes, 0);
        relatorios::TFormBalFor form;
        form.Configurar(&q, &empresa, QStringLiteral("periodo"));
        paginas = form.Gerar().totalPaginas();
    }
    estado.counters["paginas"] = paginas;
}
BENCHMARK(BM_BalanceteFornecedorCompleto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reads the nanosecond timer as milliseconds with fractions.
double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives truncated megabytes. The value is
// the peak of the whole process so far, including data generation.
long picoMemoriaMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

// The three sums of the balances written as a plain join, with the period's dates as
// literals: opening balance, entries and exits.
struct SomasDiretas
{
    // Each field holds an SQL expression fragment, spliced into the SELECT and repeated in the
    // HAVING.
    QString anterior, entradas, saidas;
};

// Dates are written into the SQL as ISO literals, DATE 'yyyy-MM-dd'. The opening balance sums
// entry minus exit for rows before inicio. Entries and exits sum only rows BETWEEN inicio and fim,
// both ends included. CASE turns NULL quantities into 0.
SomasDiretas somasDiretas(const QDate &inicio, const QDate &fim)
{
    const QString q = QStringLiteral("(CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END - "
                                     "CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END)");
    const QString di = QStringLiteral("DATE '%1'").arg(inicio.toString(Qt::ISODate));
    const QString df = QStringLiteral("DATE '%1'").arg(fim.toString(Qt::ISODate));
    return {QStringLiteral("SUM(CASE WHEN E.DATA < %1 THEN %2 ELSE 0 END)").arg(di, q),
            QStringLiteral("SUM(CASE WHEN E.DATA BETWEEN %1 AND %2 THEN CASE WHEN "
                           "E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END ELSE 0 END)")
                .arg(di, df),
            QStringLiteral("SUM(CASE WHEN E.DATA BETWEEN %1 AND %2 THEN CASE WHEN "
                           "E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END ELSE 0 END)")
                .arg(di, df)};
}

// Keeps a product only when at least one of the three sums is nonzero. Each full expression is
// written out again here.
QString algumaSoma(const SomasDiretas &s)
{
    return QStringLiteral("HAVING (") + s.anterior + QStringLiteral(" <> 0 OR ") + s.entradas +
           QStringLiteral(" <> 0 OR ") + s.saidas + QStringLiteral(" <> 0) ");
}

// The monthly balance as a plain join of products and ledger rows.
QString balanceteDireto(const QDate &inicio, const QDate &fim)
{
    // The inner JOIN drops products with no ledger rows, and the LEFT JOIN keeps products whose
    // CLASSE has no group. The trailing ";\n" ends the statement for isql-fb.
    const SomasDiretas s = somasDiretas(inicio, fim);
    return QStringLiteral("SELECT P.CODIGO, P.NOME, P.CLASSE, P.FORNECEDOR, P.UNIDADE, P.VALOR, "
                          "P.CUSTO, T.NOME AS GRUPO_NOME, ") +
           s.anterior + QStringLiteral(" AS ESTOQUE, ") + s.entradas +
           QStringLiteral(" AS ENTRADA, ") + s.saidas +
           QStringLiteral(" AS SAIDA FROM PRODUTOS P JOIN ESTFIC E ON E.CODIGO = P.CODIGO LEFT "
                          "JOIN TIPOS T ON T.CODIGO = P.CLASSE GROUP BY P.CODIGO, P.NOME, "
                          "P.CLASSE, P.FORNECEDOR, P.UNIDADE, P.VALOR, P.CUSTO, T.NOME ") +
           algumaSoma(s) + QStringLiteral("ORDER BY P.CLASSE, P.NOME, P.CODIGO;\n");
}

// The balance by supplier the same way.
QString porFornecedorDireto(const QDate &inicio, const QDate &fim)
{
    // Same sums and filter, grouped with the supplier columns and sorted by supplier.
    const SomasDiretas s = somasDiretas(inicio, fim);
    return QStringLiteral("SELECT P.CODIGO, P.NOME, P.FORNECEDOR, P.REFERENCIA, P.CUSTO, "
                          "F.NOME AS NOMEFORNE, ") +
           s.anterior + QStringLiteral(" AS ESTOQUE, ") + s.entradas +
           QStringLiteral(" AS ENTRADA, ") + s.saidas +
           QStringLiteral(" AS SAIDA FROM PRODUTOS P JOIN ESTFIC E ON E.CODIGO = P.CODIGO LEFT "
                          "JOIN FORNECEDOR F ON F.CODIGO = P.FORNECEDOR GROUP BY P.CODIGO, "
                          "P.NOME, P.FORNECEDOR, P.REFERENCIA, P.CUSTO, F.NOME ") +
           algumaSoma(s) + QStringLiteral("ORDER BY P.FORNECEDOR, P.NOME, P.CODIGO;\n");
}

// The current stock as a plain join of products and ledger rows, cost basis, all groups.
const QString estoqueAtualDireto = QStringLiteral(
    "SELECT P.CODIGO, P.NOME, P.CLASSE, (SUM(CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA "
    "END) - SUM(CASE WHEN E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END)) AS ESTGERAL, P.CUSTO, "
    "T.NOME AS GRUPO_NOME, F.NOME AS FORNECEDOR_NOME FROM PRODUTOS P JOIN ESTFIC E ON E.CODIGO = "
    "P.CODIGO LEFT JOIN TIPOS T ON T.CODIGO = P.CLASSE LEFT JOIN FORNECEDOR F ON F.CODIGO = "
    "P.FORNECEDOR GROUP BY P.CODIGO, P.NOME, P.CLASSE, P.CUSTO, T.NOME, F.NOME HAVING "
    "(SUM(CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END) - SUM(CASE WHEN E.SAIDA IS NULL "
    "THEN 0 ELSE E.SAIDA END)) <> 0 ORDER BY T.NOME, P.CLASSE, P.NOME, P.CODIGO;\n");

// The movement sheet of one product over a year: balance before the period, then its rows.
QString fichaDireta(const QString &codigo)
{
    // The code is spliced in as a quoted literal. The two statements run in turn: the balance
    // before the year, then the year's rows by date and id. The year written here matches
    // inicioAno and fimAno, so change them together.
    return QStringLiteral(
               "SELECT SUM(CASE WHEN E.ENTRADA IS NULL THEN 0 ELSE E.ENTRADA END - CASE WHEN "
               "E.SAIDA IS NULL THEN 0 ELSE E.SAIDA END) FROM ESTFIC E WHERE E.CODIGO = '%1' AND "
               "E.DATA < DATE '2024-01-01';\nSELECT E.ID, E.CODIGO, E.DATA, E.HISTORICO, "
               "E.ENTRADA, "
               "E.SAIDA, E.NFISCAL, E.PEDIDO, E.CLIENTE, E.CCUSTO, E.SDATA FROM ESTFIC E WHERE "
               "E.CODIGO = '%1' AND E.DATA BETWEEN DATE '2024-01-01' AND DATE '2024-12-31' ORDER "
               "BY E.DATA, E.ID;\n")
        .arg(codigo);
}

// A statement timed through isql-fb on the same file (output thrown away).
double tempoIsql(const QString &arquivo, const QString &sql)
{
    // Output goes to the null device, so the time covers starting isql-fb, opening the file and
    // running the script, but not printing. A nonzero exit code answers -1.
    QProcess isql;
    isql.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer relogio;
    relogio.start();
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), arquivo});
    isql.waitForStarted();
    // The whole script is written and the channel closed, so isql-fb reads end of input and exits
    // after the last statement. waitForFinished(-1) waits without a time limit.
    isql.write(sql.toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(-1);
    return isql.exitCode() == 0 ? ms(relogio) : -1;
}

// A whole report (query, layout, PDF) beside its plain statement through isql-fb; `comMeta`
// adds the 2 s goal of the reports that sum the ledger.
void imprimirInteiro(double isql, double programa, bool comMeta)
{
    // The ratio divides by at least 1 ms. A -1 from tempoIsql shows up as a negative time and
    // ratio.
    std::printf("  instrucao direta pelo isql-fb: %8.0f ms\n", isql);
    std::printf("  programa, relatorio inteiro:   %8.0f ms   (%srazao isql/programa %.1fx)\n",
                programa, comMeta ? "meta < 2000; " : "", isql / std::max(1.0, programa));
}

// The whole monthly balance as the screen and the PDF export run it, beside the plain
// statement through isql-fb.
void relatorioCompleto(const QString &arquivo)
{
    // The embedded engine holds the file: isql-fb gets it while the program is detached.
    base->logon->Desconectar();
    // The plain statements cover the same month as the program's queries, for a like-for-like
    // comparison.
    const QString direto = balanceteDireto(inicioMes.date(), fimMes.date());
    const QString diretoFornecedor = porFornecedorDireto(inicioMes.date(), fimMes.date());
    // The first run is thrown away. The timed runs that follow read a file already cached.
    tempoIsql(arquivo, direto); // warms the file cache
    const double isql = tempoIsql(arquivo, direto);
    const double isqlFornecedor = tempoIsql(arquivo, diretoFornecedor);
    const double isqlEstoque = tempoIsql(arquivo, estoqueAtualDireto);
    const QString produtoFicha = QStringLiteral("000001");
    const double isqlFicha = tempoIsql(arquivo, fichaDireta(produtoFicha));
    // If reconnection fails, nothing of the program is measured, and base->logon stays
    // disconnected for the benchmarks that run next.
    if (!base->logon->ConectarEm(arquivo)) {
        std::printf("reconexao falhou\n");
        return;
    }
    // This open is untimed, so the timed one below is not the first query of the new connection.
    data::Consulta aquecer;
    consultar(aquecer, inicioMes, fimMes, 0);
    aquecer.fechar();

    // total covers the company, query, layout and PDF together. parte is restarted between stages
    // so each stage is also timed alone.
    QElapsedTimer total;
    total.start();
    QElapsedTimer parte;
    parte.start();
    data::Consulta q;
    data::Consulta empresa;
    data::AbrirEmpresaRelatorio(*base->logon, &empresa);
    consultar(q, inicioMes, fimMes, 0);
    const double consulta = ms(parte);
    parte.restart();
    relatorios::TFormBal form;
    form.Configurar(&q, &empresa, relatorios::TextoPeriodo(inicioMes.date(), fimMes.date()));
    const relatorio::Documento documento = form.Gerar();
    const double paginacao = ms(parte);
    parte.restart();
    const QString pdf = base->pasta.path() + QStringLiteral("/balancete.pdf");
    QString erro;
    // Any save error text goes into erro and is not printed. The PDF's size is read back from the
    // file below.
    relatorio::salvarPdf(documento, pdf, &erro, {});
    const double tempoPdf = ms(parte);
    const double inteiro = ms(total);
    std::printf(
        "balancete mensal (mes inteiro, todos os grupos, %d produtos listados, %d paginas)\n",
        q.totalRegistros(), documento.totalPaginas());
    std::printf("  instrucao direta pelo isql-fb: %8.0f ms\n", isql);
    std::printf("  programa, consulta:            %8.0f ms   (razao isql/programa %.1fx)\n",
                consulta, isql / std::max(1.0, consulta));
    std::printf("  programa, paginacao:           %8.0f ms\n", paginacao);
    std::printf("  programa, PDF (%d paginas):   %8.0f ms   (meta < 1000; %lld KB)\n",
                documento.totalPaginas(), tempoPdf, QFile(pdf).size() / 1024);
    std::printf("  programa, relatorio inteiro:   %8.0f ms   (meta < %d; razao isql/programa "
                "%.1fx)\n",
                inteiro, metaBalancete, isql / std::max(1.0, inteiro));
    std::printf("  pico de memoria do processo:   %8ld MB\n", picoMemoriaMb());

    // The next three reports reuse the same empresa and PDF path, each file overwriting the last.
    // total is restarted so each report is timed whole.
    total.restart();
    data::Consulta qf;
    data::AbrirBalanceteFornecedor(*base->logon, &qf, inicioMes, fimMes, 0);
    relatorios::TFormBalFor porFornecedor;
    porFornecedor.Configurar(&qf, &empresa,
                             relatorios::TextoPeriodo(inicioMes.date(), fimMes.date()));
    const relatorio::Documento documentoFornecedor = porFornecedor.Gerar();
    relatorio::salvarPdf(documentoFornecedor, pdf, &erro, {});
    const double inteiroFornecedor = ms(total);
    std::printf("balancete por fornecedor (mes inteiro, %d produtos listados, %d paginas)\n",
                qf.totalRegistros(), documentoFornecedor.totalPaginas());
    imprimirInteiro(isqlFornecedor, inteiroFornecedor, true);

    total.restart();
    data::Consulta qe;
    // Group 0 and the cost basis match the plain estoqueAtualDireto statement.
    relatorios::AbrirEstoqueAtual(*base->logon, &qe, 0, relatorios::BaseEstoqueAtual::Custo);
    relatorios::TFormRapQui estoque;
    estoque.Configurar(&qe, QStringLiteral("EMPRESA"), QString(), QString(), QString(),
                       QStringLiteral("Custo"), QStringLiteral("Todos os grupos"));
    const relatorio::Documento documentoEstoque = estoque.Gerar();
    relatorio::salvarPdf(documentoEstoque, pdf, &erro, {});
    const double inteiroEstoque = ms(total);
    std::printf("estoque atual (todos os grupos, base custo, %d produtos listados, %d paginas)\n",
                qe.totalRegistros(), documentoEstoque.totalPaginas());
    imprimirInteiro(isqlEstoque, inteiroEstoque, true);

    total.restart();
    data::Consulta produto;
    data::Consulta movimentos;
    data::Consulta saldo;
    // Product 000001 exists in every generated volume, since product numbers start at 1.
    data::AbrirProdutoFicha(*base->logon, &produto, produtoFicha);
    data::AbrirFichaMovimento(*base->logon, &movimentos, &saldo, produtoFicha, inicioAno, fimAno, 0,
                              0);
    relatorios::TFormFicQui ficha;
    ficha.Configurar(&movimentos, &empresa, relatorios::SaldoInicialFicha(saldo),
                     produtoFicha + QStringLiteral(" - ") +
                         produto.texto(QStringLiteral("NOME")).trimmed(),
                     relatorios::TextoPeriodo(inicioAno.date(), fimAno.date()));
    const relatorio::Documento documentoFicha = ficha.Gerar();
    relatorio::salvarPdf(documentoFicha, pdf, &erro, {});
    const double inteiroFicha = ms(total);
    std::printf("ficha de movimento (produto %s, um ano, %d linhas, %d paginas)\n",
                qPrintable(produtoFicha), movimentos.totalRegistros(),
                documentoFicha.totalPaginas());
    // The movement sheet is printed without a goal.
    imprimirInteiro(isqlFicha, inteiroFicha, false);
}

} // namespace

int main(int argc, char **argv)
{
    // The sizes are 20,000 products and 1,000,000 rows unless CriarBaseGerada's environment
    // overrides change them. At 10,000,000 rows or more, the printed goal becomes 1000 ms.
    bench::Volume volume;
    volume.produtos = 20000;
    volume.movimentos = 1000000;
    if (qEnvironmentVariableIntValue("MIRTELO_BENCH_MOVIMENTOS") >= 10000000)
        metaBalancete = 1000;
    // relorioCompleto runs once, after the database exists and before the Google Benchmark cases.
    // The flush writes its lines out before the benchmark output.
    return bench::RodarComBaseGerada(argc, argv, volume, base, [](bench::BaseGerada &dados) {
        relatorioCompleto(dados.arquivo);
        std::fflush(stdout);
    });
}
