// The alerts of the main window on a generated ledger of 20,000 products and 1,000,000 rows
// (goal: under 100 ms). Two shapes of shop: one where a tenth of the products carry an expiry
// date in the next months and a quarter a minimum, and one where every product has both.
#include "ProgramaBench.h"

#include "data/Logon.h"
#include "stock/Alertas.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

bench::BaseGerada *base = nullptr;
const QDate hoje(2024, 12, 31); // the generated ledger ends on this day

void alertas(benchmark::State &estado)
{
    size_t n = 0;
    for (auto _ : estado) {
        const auto a = estoque::CalcularAlertas(*base->logon, hoje, 30);
        n = a.size();
        benchmark::DoNotOptimize(n);
    }
    estado.counters["alertas"] = double(n);
}

void BM_AlertasParteDosProdutos(benchmark::State &estado)
{
    // Expiry dates from 60 days back to 300 ahead on every tenth product, a minimum of 100 on
    // every fourth.
    base->logon->Executar(QStringLiteral(
        "UPDATE PRODUTOS SET VALIDADE = DATEADD(MOD(ID * 7, 360) - 60 DAY TO DATE '2024-12-31') "
        "WHERE MOD(ID, 10) = 0"));
    base->logon->Executar(QStringLiteral("UPDATE PRODUTOS SET MINIMO = 100 WHERE MOD(ID, 4) = 0"));
    alertas(estado);
}
BENCHMARK(BM_AlertasParteDosProdutos)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AlertasTodosOsProdutos(benchmark::State &estado)
{
    base->logon->Executar(
        QStringLiteral("UPDATE PRODUTOS SET MINIMO = 100, "
                       "VALIDADE = DATEADD(MOD(ID * 7, 360) - 60 DAY TO DATE '2024-12-31')"));
    alertas(estado);
}
BENCHMARK(BM_AlertasTodosOsProdutos)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    bench::Volume volume;
    volume.produtos = 20000;
    volume.movimentos = 1000000;
    return bench::RodarComBaseGerada(argc, argv, volume, base);
}
