// The run recorder and the ghosts. BM_GrabacionFotograma times the recorder's work in each
// frame of a race driven by the autopilot (the player's car on a stage, all ten cars on a
// rally-cross circuit); BM_GrabacionSoloGrabador counts the allocations its calls make after the
// start.
// BM_FantasmasTemporada drives the 24 stages of a season in A3 and keeps each run as the stage's
// ghost in a save on disk: it reports the bytes the ghosts add to the file and the largest ghost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/FreshGameState.h"
#include "bench/StoreOnDisk.h"
#include "content/Content.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/replay/FantasmasGuardados.h"
#include "game/replay/GrabadorCarrera.h"
#include "game/state/VariablesGlobales.h"

namespace {

void BM_GrabacionFotograma(benchmark::State& state) {
    const bool rally_cross = state.range(0) == 1;
    FreshGameState fresh;
    rally::VariablesGlobales::coche_seleccionado = 0;
    rally::VariablesGlobales::modo_juego =
        rally_cross ? rally::ModoJuego::rally_cross : rally::ModoJuego::campeonato;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    content::RegisterContent(runtime);
    runtime.GetLoader().Load(rally_cross
                                 ? rally::VariablesGlobales::NombreEscenaCircuitoRallyCross(1)
                                 : std::string("RALLY_0_ETAPA_1_GRAN_BRETANA"));
    host.Step();
    engine::Scene& scene = runtime.ActiveScene();
    content::ConducirConPilotoAutomatico(scene);
    auto* grabador = scene.FindScript<rally::GrabadorCarrera>();
    auto* salida = scene.FindScript<rally::GestionarSalida>();
    host.RunUntil([&] { return salida->GetSalidaPermitida(); }, 20.0f);
    // The recorder is run by hand after each frame, so that only its own work is timed.
    grabador->SetEnabled(false);
    host.Step();
    grabador->LateTick();
    for (auto _ : state) {
        host.Step();
        const auto inicio = std::chrono::steady_clock::now();
        grabador->LateTick();
        const auto fin = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(fin - inicio).count());
    }
    state.counters["cars"] = grabador->Coches();
    state.counters["samples"] = grabador->Pista(0).Muestras();
    state.counters["bytes_per_3_min_player"] =
        static_cast<double>(grabador->Pista(0).Bytes().size()) * 180.0 /
        std::max(1.0, grabador->TiempoCarrera());
    rally::VariablesGlobales::modo_juego = rally::ModoJuego::campeonato;
}
BENCHMARK(BM_GrabacionFotograma)
    ->ArgName("rally_cross")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The allocations the recorder's own calls make: the same 3000 frames are stepped first, then
// the recorder catches up sample by sample with nothing else running.
void BM_GrabacionSoloGrabador(benchmark::State& state) {
    FreshGameState fresh;
    rally::VariablesGlobales::coche_seleccionado = 0;
    rally::VariablesGlobales::modo_juego = rally::ModoJuego::rally_cross;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    content::RegisterContent(runtime);
    runtime.GetLoader().Load(rally::VariablesGlobales::NombreEscenaCircuitoRallyCross(1));
    host.Step();
    engine::Scene& scene = runtime.ActiveScene();
    content::ConducirConPilotoAutomatico(scene);
    auto* grabador = scene.FindScript<rally::GrabadorCarrera>();
    auto* salida = scene.FindScript<rally::GestionarSalida>();
    host.RunUntil([&] { return salida->GetSalidaPermitida(); }, 20.0f);
    grabador->SetEnabled(false);
    host.Step();
    grabador->LateTick();
    long long asignaciones = 0;
    for (auto _ : state) {
        host.Step();
        const long long antes = AllocationCounter::Count();
        grabador->LateTick();
        asignaciones += AllocationCounter::Count() - antes;
    }
    state.counters["allocations_in_recorder"] = static_cast<double>(asignaciones);
    rally::VariablesGlobales::modo_juego = rally::ModoJuego::campeonato;
}
BENCHMARK(BM_GrabacionSoloGrabador)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The save and its write-ahead log together.
double Tamano(const std::filesystem::path& archivo) {
    std::error_code ec;
    double total = static_cast<double>(std::filesystem::file_size(archivo, ec));
    const auto wal = std::filesystem::file_size(archivo.string() + "-wal", ec);
    return total + (ec ? 0.0 : static_cast<double>(wal));
}

void BM_FantasmasTemporada(benchmark::State& state) {
    for (auto _ : state) {
        FreshGameState fresh;
        bench_support::StoreOnDisk disco;
        const std::filesystem::path archivo = disco.Store().Path();
        const double vacio = Tamano(archivo);
        std::size_t mayor = 0;
        int guardados = 0;
        for (const auto& escena : rally::VariablesGlobales::array_nombres_escenas) {
            rally::VariablesGlobales::coche_seleccionado = 0;
            rally::VariablesGlobales::categoria_seleccionada = rally::Categoria::A3;
            engine::Runtime runtime;
            engine::HeadlessHost host{runtime, 0.02f};
            content::RegisterContent(runtime);
            runtime.GetLoader().Load(std::string(escena));
            host.Step();
            engine::Scene& scene = runtime.ActiveScene();
            content::ConducirConPilotoAutomatico(scene);
            auto* logica = scene.FindScript<rally::GameLogic>();
            host.RunUntil([&] { return logica->final_carrera; }, 400.0f);
            host.Step();
            const rally::CarreraGrabada& carrera = rally::GrabadorCarrera::UltimaCarrera();
            if (rally::FantasmasGuardados::GuardarSiMejor(carrera)) {
                ++guardados;
                mayor = std::max(mayor, carrera.fantasma.Escribir().size());
            }
        }
        state.counters["ghosts"] = guardados;
        state.counters["largest_ghost_bytes"] = static_cast<double>(mayor);
        state.counters["save_growth_bytes"] = Tamano(archivo) - vacio;
    }
}
BENCHMARK(BM_FantasmasTemporada)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
