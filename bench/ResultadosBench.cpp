// The season reads of the result screens on a store on disk: the standings, the stage result and
// the summary each read the points of every driver on every stage (target < 5 ms).
#include <benchmark/benchmark.h>

#include "bench/StoreOnDisk.h"
#include "game/results/ResultadosComunes.h"

namespace {

void BM_LeerPuntuacionesTemporada(benchmark::State& state) {
    bench_support::StoreOnDisk disk;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rally::ResultadosComunes::LeerPuntuaciones());
    }
}
BENCHMARK(BM_LeerPuntuacionesTemporada)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
