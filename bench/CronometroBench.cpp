// The stopwatch builds its 18,181 texts when a race scene is created, and the race HUD reads
// the running clock every tenth of a second without building a text.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/race/Cronometro.h"
#include "game/shell/Herramientas.h"

namespace {

// Calls the creation hook directly and runs no frame, so only the building of the tables is timed.
// The same script is reused, so each pass builds them again.
void BM_CronometroTablasAlCrearLaEscena(benchmark::State& state) {
    engine::Runtime runtime;
    engine::SceneObject& objeto = runtime.ActiveScene().CreateObject("GameLogic");
    rally::Cronometro& crono = objeto.AddScript<rally::Cronometro>();
    for (auto _ : state) {
        crono.OnCreate();
        benchmark::DoNotOptimize(crono.array_tiempos_exacto.data());
    }
}
BENCHMARK(BM_CronometroTablasAlCrearLaEscena)->Unit(benchmark::kMicrosecond);

void BM_CronometroTextoEnCarrera(benchmark::State& state) {
    engine::Runtime runtime;
    engine::SceneObject& objeto = runtime.ActiveScene().CreateObject("GameLogic");
    rally::Cronometro& crono = objeto.AddScript<rally::Cronometro>();
    // Creation has to come first, as it builds the texts that the timed loop reads.
    crono.OnCreate();
    float tiempo = 0.0f;
    for (auto _ : state) {
        // Sets the clock by hand in place of running frames, sweeping from 0 to about 179 s in
        // tenths and then starting again.
        crono.tiempo_crono = tiempo;
        benchmark::DoNotOptimize(crono.TiempoCronoTexto().data());
        benchmark::DoNotOptimize(crono.TiempoCronoTextoExacto().data());
        tiempo = tiempo < 179.0f ? tiempo + 0.1f : 0.0f;
    }
}
BENCHMARK(BM_CronometroTextoEnCarrera);

void BM_HerramientasFormatearTiempo(benchmark::State& state) {
    float tiempo = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rally::Herramientas::FormatearTiempo(tiempo));
        // The uneven step gives changing digits (0, 0.37, 0.74) and the wrap keeps the time under
        // 300 s.
        tiempo = tiempo < 299.0f ? tiempo + 0.37f : 0.0f;
    }
}
BENCHMARK(BM_HerramientasFormatearTiempo);

}  // namespace
