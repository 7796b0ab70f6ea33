// The monthly stock balance on a generated ledger: the query alone, the layout into pages
// alone, and both as the screen runs them.
#include "GeradorDados.h"

#include "data/Esquema.h"
#include "data/Logon.h"
#include "reports/FormBal.h"
#include "reports/Producao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct Base
{
    QTemporaryDir pasta;
    std::unique_ptr<data::TLogon> logon;
};

Base *base = nullptr;

const QDateTime inicioMes(QDate(2024, 3, 1), QTime());
const QDateTime fimMes(QDate(2024, 3, 31), QTime());
const QDateTime inicioAno(QDate(2024, 1, 1), QTime());
const QDateTime fimAno(QDate(2024, 12, 31), QTime());

void consultar(data::Consulta &q, const QDateTime &inicio, const QDateTime &fim, int grupo)
{
    base->logon->AbrirBalanceteMensal(&q, inicio, fim, grupo);
}

void BM_ConsultaBalancete(benchmark::State &estado)
{
    data::Consulta q;
    const int grupo = static_cast<int>(estado.range(0));
    for (auto _ : estado) {
        consultar(q, inicioMes, fimMes, grupo);
        benchmark::DoNotOptimize(q.totalRegistros());
    }
    estado.counters["produtos"] = q.totalRegistros();
}
BENCHMARK(BM_ConsultaBalancete)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_PaginarBalancete(benchmark::State &estado)
{
    data::Consulta q;
    data::Consulta empresa;
    consultar(q, inicioMes, fimMes, 0);
    base->logon->AbrirEmpresaRelatorio(&empresa);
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
    const bool ano = estado.range(0) == 1;
    data::Consulta empresa;
    int paginas = 0;
    for (auto _ : estado) {
        data::Consulta q;
        base->logon->AbrirEmpresaRelatorio(&empresa);
        consultar(q, ano ? inicioAno : inicioMes, ano ? fimAno : fimMes, 0);
        relatorios::TFormBal form;
        form.Configurar(&q, &empresa, QStringLiteral("periodo"));
        paginas = form.Gerar().totalPaginas();
    }
    estado.counters["paginas"] = paginas;
}
BENCHMARK(BM_BalanceteCompleto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Base dados;
    qputenv("MIRTELO_DIR", dados.pasta.path().toUtf8());
    const QString caminho = dados.pasta.path() + QStringLiteral("/bench.fdb");
    data::CriarBancoDados(caminho);
    dados.logon = std::make_unique<data::TLogon>();
    if (!dados.logon->ConectarEm(caminho)) {
        std::fprintf(stderr, "%s\n", qPrintable(dados.logon->ErroConexao()));
        return 1;
    }
    const bench::Volume volume;
    QElapsedTimer relogio;
    relogio.start();
    bench::GerarDados(*dados.logon, volume);
    std::printf("dados: %d grupos, %d produtos, %d movimentos gerados em %.1f s\n", volume.grupos,
                volume.produtos, volume.movimentos, relogio.elapsed() / 1000.0);
    base = &dados;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    base = nullptr;
    return 0;
}
