// A whole 24-stage season in the entry category, headless, driven by the autopilot stage by
// stage through the stage result: wall time of the season (target < 20 s).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/FreshGameState.h"
#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "game/ads/EscenaIntermediaIntersticial.h"
#include "game/names/Nombres.h"
#include "game/state/VariablesGlobales.h"

namespace {

using rally::VariablesGlobales;

// Plays one championship per iteration: it seeds the random generator, picks car 0 in A3, then for
// every stage asks for the next load, waits for that scene, and lets the autopilot drive until the
// stage result appears. The selections come after the fresh state is built, and the fixed seed
// gives every run the same starting point.
void BM_TemporadaCompletaA3(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        const FreshGameState fresh;
        engine::Random::Seed(17);
        VariablesGlobales::coche_seleccionado = 0;
        VariablesGlobales::categoria_seleccionada = rally::Categoria::A3;
        VariablesGlobales::modo_juego = rally::ModoJuego::campeonato;
        {
            engine::Runtime runtime;
            engine::HeadlessHost host(runtime, 0.02f);
            content::RegisterContent(runtime);
            content::SetPilotoAutomatico(true);
            // Held in a local so the autopilot's hook on race scenes lasts the whole season;
            // declared after the runtime, it is destroyed before it.
            const auto piloto = content::ActivarPilotoAutomaticoEnCarreras(runtime);
            int driven = 0;
            for (int stage = 0; stage < VariablesGlobales::kNumeroEtapas; ++stage) {
                const std::string scene(
                    VariablesGlobales::array_nombres_escenas[static_cast<size_t>(stage)]);
                VariablesGlobales::GestionarCargaSiguienteCircuitoMundial();
                // From the second stage on, the previous result scene may still be active here.
                // Without this wait the next one could end at once and count a stage nobody drove.
                host.RunUntil([&] { return runtime.ActiveScene().Name() == scene; }, 1.0f);
                // A stage that times out adds nothing, and the loop still goes on to the next.
                driven += host.RunUntil(
                    [&] {
                        return runtime.ActiveScene().Name() ==
                               rally::nombres::kEscenaResultadoEtapa;
                    },
                    400.0f);
                host.Step();
            }
            content::SetPilotoAutomatico(false);
            state.counters["stages"] = driven;
            state.counters["completed"] = VariablesGlobales::GetEstadoCampeonato() ==
                                          VariablesGlobales::kCampeonatoCompletado;
        }
    }
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_TemporadaCompletaA3)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
