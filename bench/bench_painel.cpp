// The dashboard on a generated ledger of 1,000,000 rows (1,000 products): its figures summed
// from the ledger, then from monthly totals, and the screen as the user waits for it (figures,
// charts, first paint) on the totals.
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

void BM_PainelDadosDoLivro(benchmark::State &estado)
{
    if (data::TotaisMensaisProntos(*base->logon)) {
        estado.SkipWithError("o banco já mantém os totais mensais");
        return;
    }
    medir(estado);
}
BENCHMARK(BM_PainelDadosDoLivro)->Unit(benchmark::kMillisecond)->Iterations(3);

// The monthly totals and the trigger that keeps them, where the schema does not make them yet:
// built here from the ledger, once, so that the panel reads them.
void BM_PainelDadosDosTotais(benchmark::State &estado)
{
    if (!data::TotaisMensaisProntos(*base->logon)) {
        for (const char *sql :
             {"CREATE TABLE ESTMES (CODIGO VARCHAR(14), MES INTEGER, ENTRADA DOUBLE PRECISION, "
              "SAIDA DOUBLE PRECISION, LINHAS INTEGER)",
              "INSERT INTO ESTMES SELECT CODIGO, COALESCE(EXTRACT(YEAR FROM DATA) * 100 + "
              "EXTRACT(MONTH FROM DATA), 0), SUM(ENTRADA), SUM(SAIDA), COUNT(*) FROM ESTFIC "
              "GROUP BY 1, 2",
              "CREATE INDEX IX_ESTMES_MES ON ESTMES (MES)",
              "CREATE TRIGGER ESTFIC_TOTAIS FOR ESTFIC AFTER INSERT AS BEGIN END"})
            base->logon->Executar(QString::fromLatin1(sql));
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
