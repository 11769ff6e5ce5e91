// The player's car in the game's first stage, driven headless by the autopilot: the cost of one
// race frame (every hook and the physics step, no drawing), and a whole stage from the lights to
// the finish as simulated seconds per wall-clock second. Also a lap of the test road.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/FreshGameState.h"
#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "game/race/GameLogic.h"
#include "game/state/VariablesGlobales.h"

namespace {

constexpr const char* kEtapa = "RALLY_0_ETAPA_1_GRAN_BRETANA";

// A headless game whose race scenes the autopilot drives.
struct Partida {
    explicit Partida(const char* escena) {
        content::RegisterContent(runtime);
        content::SetPilotoAutomatico(true);
        piloto = content::ActivarPilotoAutomaticoEnCarreras(runtime);
        runtime.GetLoader().Load(escena);
        host.Step();
    }
    ~Partida() { content::SetPilotoAutomatico(false); }
    FreshGameState fresh;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    engine::SceneLoader::Subscription piloto;
};

void BM_FrameEtapaConCochePlayer(benchmark::State& state) {
    Partida partida(kEtapa);
    // Past the start, at speed on the road.
    partida.host.RunFor(20.0f);
    int frames = 0;
    for (auto _ : state) {
        partida.host.Step();
        if (++frames == 50 * 90) {
            state.PauseTiming();
            partida.runtime.GetLoader().Load(kEtapa);
            partida.host.Step();
            partida.host.RunFor(20.0f);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FrameEtapaConCochePlayer)->Unit(benchmark::kMicrosecond);

void BM_EtapaCompletaPilotoAutomatico(benchmark::State& state) {
    double simulados = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        Partida partida(kEtapa);
        auto* logica = partida.runtime.ActiveScene().FindScript<rally::GameLogic>();
        const double desde = partida.runtime.GetClock().TimePrecise();
        const auto start = std::chrono::steady_clock::now();
        partida.host.RunUntil([&] { return logica->final_carrera; }, 600.0f);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulados += partida.runtime.GetClock().TimePrecise() - desde;
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulados / wall);
    state.counters["stage_s"] =
        benchmark::Counter(simulados / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EtapaCompletaPilotoAutomatico)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_VueltaPruebaPilotoAutomatico(benchmark::State& state) {
    rally::VariablesGlobales::coche_seleccionado = 0;
    constexpr float kSimulados = 60.0f;
    double wall = 0.0;
    for (auto _ : state) {
        Partida partida(content::kEscenaPruebaCoche);
        const auto start = std::chrono::steady_clock::now();
        partida.host.RunFor(kSimulados);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(kSimulados * static_cast<double>(state.iterations()) / wall);
}
BENCHMARK(BM_VueltaPruebaPilotoAutomatico)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
