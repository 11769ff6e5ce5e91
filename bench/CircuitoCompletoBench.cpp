// The game's first circuit as a player meets it: nine computer cars on their route and the
// player's car driven by the autopilot. One race frame (every script's hooks and the physics step,
// no drawing), and a whole three-lap race in simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/FreshGameState.h"
#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"

namespace {

constexpr float kPaso = 0.02f;

// A race on "CIRCUITO_RALLYCROSS_0" loaded as the game loads it, with the autopilot on.
struct CarreraCircuito {
    CarreraCircuito() {
        engine::Log::SetQuiet(true);
        content::RegisterContent(runtime);
        content::SetPilotoAutomatico(true);
        piloto = content::ActivarPilotoAutomaticoEnCarreras(runtime);
        runtime.GetLoader().Load("CIRCUITO_RALLYCROSS_0");
        runtime.Frame(kPaso);
        logica = runtime.ActiveScene().FindScript<rally::GameLogic>();
    }
    ~CarreraCircuito() {
        content::SetPilotoAutomatico(false);
        engine::Log::SetQuiet(false);
    }
    // Runs until the lights go out: the cars are released from here on.
    void HastaLaSalida() {
        auto* salida = runtime.ActiveScene().FindScript<rally::GestionarSalida>();
        while (salida != nullptr && !salida->GetSalidaPermitida()) {
            runtime.Frame(kPaso);
        }
    }

    FreshGameState fresh;
    engine::Runtime runtime;
    // Declared after the runtime: it lets go of the runtime's loader first.
    engine::SceneLoader::Subscription piloto;
    rally::GameLogic* logica = nullptr;
};

void BM_FotogramaCircuitoConDiezCoches(benchmark::State& state) {
    CarreraCircuito carrera;
    carrera.HastaLaSalida();
    // Into the first corner, where the field is bunched and every car's rays and contacts work.
    for (int frame = 0; frame < 250; ++frame) {
        carrera.runtime.Frame(kPaso);
    }
    for (auto _ : state) {
        carrera.runtime.Frame(kPaso);
    }
}
BENCHMARK(BM_FotogramaCircuitoConDiezCoches)->Unit(benchmark::kMicrosecond);

// Reports simulated race seconds per wall-clock second as "sim_s_per_s", from the scene's first
// frame to the end of the race at the player's ninth checkpoint.
void BM_CarreraCircuitoCompleta(benchmark::State& state) {
    double simulado = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto carrera = std::make_unique<CarreraCircuito>();
        state.ResumeTiming();
        int frames = 0;
        while (frames < 50 * 420 && carrera->logica != nullptr &&
               !carrera->logica->GetFinalCarrera()) {
            carrera->runtime.Frame(kPaso);
            ++frames;
        }
        simulado += frames * kPaso;
        state.PauseTiming();
        carrera.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulado, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CarreraCircuitoCompleta)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
