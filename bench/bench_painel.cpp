// The dashboard on a generated ledger of 20,000 products and 1,000,000 rows: its figures
// alone, and the screen as the user waits for it (figures, charts, first paint).
#include "GeradorDados.h"

#include "data/Logon.h"
#include "painel/DadosPainel.h"
#include "painel/FormPainel.h"
#include "platform/Relogio.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

bench::BaseGerada *base = nullptr;
const QDate hoje(2024, 12, 31);

void BM_PainelDados(benchmark::State &estado)
{
    painel::DadosPainel d;
    for (auto _ : estado) {
        d = painel::LerPainel(*base->logon, hoje);
        benchmark::DoNotOptimize(d.ValorEstoque);
    }
    estado.counters["grupos"] = double(d.ValorPorGrupo.size());
    estado.counters["alertas"] = d.Alertas.total();
}
BENCHMARK(BM_PainelDados)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PainelAbrir(benchmark::State &estado)
{
    for (auto _ : estado) {
        painel::TFormPainel tela(base->logon.get());
        tela.show();
        benchmark::DoNotOptimize(tela.imagem().width());
    }
}
BENCHMARK(BM_PainelAbrir)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    platform::Relogio::fixar(QDateTime(hoje, QTime(12, 0)));

    bench::BaseGerada dados;
    bench::Volume volume;
    volume.produtos = 20000;
    volume.movimentos = 1000000;
    if (!bench::CriarBaseGerada(dados, volume))
        return 1;
    base = &dados;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    base = nullptr;
    platform::Relogio::restaurar();
    return 0;
}
