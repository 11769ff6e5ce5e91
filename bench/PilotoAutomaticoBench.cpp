// The autopilot driving the test road headless: simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "game/state/VariablesGlobales.h"

namespace {

void BM_PilotoAutomaticoVuelta(benchmark::State& state) {
    auto store = engine::PreferencesStore::Open(":memory:");
    engine::PreferencesStore::SetActive(store.get());
    engine::Input::Reset();
    rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
    rally::VariablesGlobales::coche_seleccionado = 0;
    constexpr float kSimulados = 60.0f;
    double wall = 0.0;
    for (auto _ : state) {
        engine::Runtime runtime;
        engine::HeadlessHost host(runtime, 0.02f);
        content::RegisterContent(runtime);
        content::SetPilotoAutomatico(true);
        runtime.GetLoader().Load(content::kEscenaPruebaCoche);
        host.Step();
        const auto start = std::chrono::steady_clock::now();
        host.RunFor(kSimulados);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    content::SetPilotoAutomatico(false);
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(kSimulados * static_cast<double>(state.iterations()) / wall);
    engine::PreferencesStore::SetActive(nullptr);
}
BENCHMARK(BM_PilotoAutomaticoVuelta)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
