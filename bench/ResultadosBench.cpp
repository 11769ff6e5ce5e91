// The result screens on a store on disk: the season reads that the standings, the stage result and
// the summary each make (the points of every driver on every stage, target < 5 ms), and building
// each screen (target < 30 ms).
#include <benchmark/benchmark.h>

#include "bench/StoreOnDisk.h"
#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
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

namespace {

// Building each result screen with its first frame: the page, the rankings, the season's reads
// and the payout, on a store on disk (target < 30 ms).
const char* const kResultScenes[] = {
    "ESCENA_RESULTADO_ETAPA_RALLY", "ESCENA_RESULTADO_PRUEBA_RALLY_CROSS",
    "ESCENA_LISTADO_CLASIFICACION", "ESCENA_CAMPEONATO_FINALIZADO"};

void BM_ConstruirEscenaResultado(benchmark::State& state) {
    const char* escena = kResultScenes[state.range(0)];
    state.SetLabel(escena);
    bench_support::StoreOnDisk disk;
    engine::Runtime runtime;
    content::RegisterContent(runtime);
    for (auto _ : state) {
        rally::VariablesGlobales::SetIndiceCircuitoActualMundial(5);
        rally::VariablesGlobales::tiempo_rally = 101.5f;
        runtime.GetLoader().Load(escena);
        runtime.Frame(0.02f);
        benchmark::DoNotOptimize(runtime.ActiveScene().ObjectCount());
    }
}
BENCHMARK(BM_ConstruirEscenaResultado)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
