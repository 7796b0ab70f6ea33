// The dashboard on a generated ledger of 1,000,000 rows (1,000 products): its figures summed
// from the ledger, then from the monthly totals, and the screen as the user waits for it
// (figures, charts, first paint) on the totals (goal: under 300 ms).
#include "ProgramaBench.h"

#include "data/Logon.h"
#include "data/TotaisMensais.h"
#include "painel/DadosPainel.h"
#include "painel/FormPainel.h"
#include "platform/Relogio.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

bench::BaseGerada *base = nullptr;
const QDate hoje(2024, 12, 31);

void medir(benchmark::State &estado)
{
    painel::DadosPainel d;
    for (auto _ : estado) {
        d = painel::LerPainel(*base->logon, hoje);
        benchmark::DoNotOptimize(d.ValorEstoque);
    }
    estado.counters["grupos"] = double(d.ValorPorGrupo.size());
    estado.counters["totais"] = data::TotaisMensaisProntos(*base->logon) ? 1 : 0;
}

// The same figures summed from the ledger, as on a database without its totals yet: the
// trigger is switched off while this runs (nothing is posted meanwhile, so the totals stay true)
// and on again after. It runs first, before anything has seen the totals ready.
void BM_PainelDadosDoLivro(benchmark::State &estado)
{
    base->logon->Executar(QStringLiteral("ALTER TRIGGER ESTFIC_TOTAIS INACTIVE"));
    const bool semTotais = !data::TotaisMensaisProntos(*base->logon);
    if (semTotais)
        medir(estado);
    else
        estado.SkipWithError("os totais mensais ja foram vistos prontos neste processo");
    base->logon->Executar(QStringLiteral("ALTER TRIGGER ESTFIC_TOTAIS ACTIVE"));
}
BENCHMARK(BM_PainelDadosDoLivro)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PainelDadosDosTotais(benchmark::State &estado)
{
    if (!data::TotaisMensaisProntos(*base->logon)) {
        estado.SkipWithError("o banco nao mantem os totais mensais");
        return;
    }
    medir(estado);
}
BENCHMARK(BM_PainelDadosDosTotais)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PainelAbrir(benchmark::State &estado)
{
    for (auto _ : estado) {
        painel::TFormPainel tela(base->logon.get());
        tela.show();
        benchmark::DoNotOptimize(tela.imagem().width());
    }
    estado.counters["totais"] = data::TotaisMensaisProntos(*base->logon) ? 1 : 0;
}
BENCHMARK(BM_PainelAbrir)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    platform::Relogio::fixar(QDateTime(hoje, QTime(12, 0)));
    bench::Volume volume;
    volume.produtos = 1000;
    volume.movimentos = 1000000;
    const int codigo = bench::RodarComBaseGerada(argc, argv, volume, base);
    platform::Relogio::restaurar();
    return codigo;
}
