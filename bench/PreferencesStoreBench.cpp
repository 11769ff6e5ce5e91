#include <benchmark/benchmark.h>

#include "bench/StoreOnDisk.h"
#include "engine/storage/PreferencesStore.h"
#include "game/state/VariablesGlobales.h"

namespace {

using bench_support::StoreOnDisk;

void BM_PreferencesStoreSetInt(benchmark::State& state) {
    StoreOnDisk disk;
    int credits = 0;
    for (auto _ : state) {
        disk.Store().SetInt("EXP", ++credits);
    }
}
BENCHMARK(BM_PreferencesStoreSetInt)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PreferencesStoreGetInt(benchmark::State& state) {
    StoreOnDisk disk;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            disk.Store().GetInt("PUNTUACION_PLAYER_7_CATEGORIA_A2_CIRCUITO_13", -1));
    }
}
BENCHMARK(BM_PreferencesStoreGetInt)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A new season: 290 writes, each its own transaction.
void BM_ReiniciarCampeonato(benchmark::State& state) {
    StoreOnDisk disk;
    for (auto _ : state) {
        rally::VariablesGlobales::ReiniciarCampeonato();
    }
}
BENCHMARK(BM_ReiniciarCampeonato)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
