/*
 * Runs a Google Benchmark program over one generated database. Qt falls back to the offscreen
 * platform, the database is built before any benchmark runs, and `base` points to it only while
 * the callback and benchmarks run.
 */
#include "ProgramaBench.h"

#include "data/Logon.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace bench {

int RodarComBaseGerada(int argc, char **argv, const Volume &volume, BaseGerada *&base,
                       const std::function<void(BaseGerada &)> &pronta)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    BaseGerada dados;
    if (!CriarBaseGerada(dados, volume))
        return 1;
    base = &dados;
    if (pronta)
        pronta(dados);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // base pointed at the local dados, so it is cleared before dados is destroyed. When creation
    // fails it is never set.
    base = nullptr;
    return 0;
}

} // namespace bench
