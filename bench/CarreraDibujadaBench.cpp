// A rally-cross race drawn as a player sees it, on the software renderer off screen: ten cars
// with their models, the player's dust, marks and sparks, the sky and the dressing, the
// autopilot at the wheel.
// - BM_FotogramaCarreraDibujada/<circuit>/<width>: the unpaced frame (the game's step and its
//   drawing, waited for), median and mean over the measured frames, in the first lap where the
//   field is bunched; its CPU time is that of every thread (the software renderer's too), which
//   a busy machine does not inflate as it does the wall clock. Target: >= 60 fps median at 1280 x
//   720; 2340 x 1080 <= 1.6 x 1280 x 720.
// - BM_MemoriaCarreraDibujada: a whole three-lap race drawn at 1280 x 720; the resident memory
//   at the end of each lap, and its growth from the end of the first lap to the finish. Target:
//   flat after the first lap (+-5 MB).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/FreshGameState.h"
#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Renderer.h"
#include "game/race/GameLogic.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/VentanaFuera.h"

namespace {

constexpr float kPaso = 1.0f / 60.0f;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// A circuit race loaded as the game loads it and drawn off screen at width x height.
struct CarreraDibujada {
    CarreraDibujada(const std::string& circuito, int width, int height) {
        engine::Log::SetQuiet(true);
        host = OpenOffscreenGame(runtime, width, height);
        if (!host) {
            return;
        }
        content::SetPilotoAutomatico(true);
        piloto = content::ActivarPilotoAutomaticoEnCarreras(runtime);
        runtime.GetLoader().Load(circuito);
        host->Step(kPaso, false);
        logica = runtime.ActiveScene().FindScript<rally::GameLogic>();
    }
    ~CarreraDibujada() {
        piloto = {};
        host.reset();
        content::SetPilotoAutomatico(false);
        engine::Log::SetQuiet(false);
    }
    void Avanzar(float segundos) {
        for (float t = 0.0f; t < segundos; t += kPaso) {
            host->Step(kPaso, false);
        }
    }
    // One drawn frame, waited for; its wall-clock seconds.
    double Fotograma() {
        const auto inicio = std::chrono::steady_clock::now();
        host->Step(kPaso);
        host->GetRenderer()->Finish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    }

    FreshGameState fresh;
    engine::Runtime runtime;
    std::unique_ptr<engine::WindowHost> host;
    engine::SceneLoader::Subscription piloto;
    rally::GameLogic* logica = nullptr;
};

std::string Circuito(int indice) {
    return rally::VariablesGlobales::NombreEscenaCircuitoRallyCross(indice);
}

void BM_FotogramaCarreraDibujada(benchmark::State& state) {
    const int width = static_cast<int>(state.range(1));
    const int height = width == 1280 ? 720 : 1080;
    CarreraDibujada carrera(Circuito(static_cast<int>(state.range(0))), width, height);
    if (!carrera.host) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    state.SetLabel(Circuito(static_cast<int>(state.range(0))) + " " + std::to_string(width) + "x" +
                   std::to_string(height));
    // The lights go out at 11 s; a few seconds on, the field is bunched into the first bends.
    carrera.Avanzar(15.0f);
    std::vector<double> tiempos;
    for (auto _ : state) {
        tiempos.push_back(carrera.Fotograma());
    }
    std::sort(tiempos.begin(), tiempos.end());
    const double mediana = tiempos[tiempos.size() / 2];
    double suma = 0.0;
    for (const double t : tiempos) {
        suma += t;
    }
    state.counters["ms_median"] = mediana * 1000.0;
    state.counters["ms_mean"] = suma / static_cast<double>(tiempos.size()) * 1000.0;
    state.counters["fps_median"] = 1.0 / mediana;
    const engine::RenderStats& stats = carrera.host->GetRenderer()->Stats();
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["draw_calls"] = stats.draw_calls;
}
BENCHMARK(BM_FotogramaCarreraDibujada)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {1280, 2340}})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_MemoriaCarreraDibujada(benchmark::State& state) {
    for (auto _ : state) {
        CarreraDibujada carrera(Circuito(static_cast<int>(state.range(0))), 1280, 720);
        if (!carrera.host || carrera.logica == nullptr) {
            state.SkipWithError("no off-screen OpenGL context");
            return;
        }
        state.SetLabel(Circuito(static_cast<int>(state.range(0))));
        // The resident memory as each lap ends, the last at the finish.
        std::vector<double> por_vuelta;
        int vuelta = carrera.logica->lap;
        for (int frame = 0; frame < 60 * 420 && !carrera.logica->GetFinalCarrera(); ++frame) {
            carrera.host->Step(kPaso);
            if (carrera.logica->lap != vuelta) {
                vuelta = carrera.logica->lap;
                por_vuelta.push_back(ResidentMegabytes());
            }
        }
        por_vuelta.push_back(ResidentMegabytes());
        for (size_t k = 0; k < por_vuelta.size(); ++k) {
            state.counters["rss_mb_lap" + std::to_string(k + 1)] = por_vuelta[k];
        }
        state.counters["growth_mb"] = por_vuelta.back() - por_vuelta.front();
    }
}
BENCHMARK(BM_MemoriaCarreraDibujada)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
