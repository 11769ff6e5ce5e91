// A replay frame against a race frame of the same run, on the same stretch of road.
// - BM_RepeticionFrenteACarrera/<event>/<drawn>: the autopilot races the event (0 the first
//   stage, 1 the first rally-cross circuit with ten cars); 300 frames from 15 s after the lights
//   go out are timed in the race; the race runs on to its finish, the replay opens, and the
//   same 300 frames of the run are timed in each of its three views. <drawn> 0 is the game's
//   step alone (scripts, physics, sound), 1 the step and its drawing at 1280 x 720 on the
//   software renderer, waited for. Times are the process's CPU time per frame (every thread's,
//   so a busy machine inflates them less than the wall clock), medians over the frames.
//   Target: a replay frame costs no more than a race frame (ratio_<view> <= 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <ctime>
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
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/replay/CamaraRepeticion.h"
#include "game/replay/ReproductorCarrera.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/VentanaFuera.h"

namespace {

constexpr float kPaso = 1.0f / 60.0f;
constexpr float kLuces = 11.0f;
constexpr float kTramo = 15.0f;
constexpr int kFotogramas = 300;
constexpr std::array<const char*, 3> kVistas{"trackside", "chase", "orbit"};

double CpuSegundos() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Medida {
    double mediana_ms = 0.0;
    double triangulos = 0.0;
    double llamadas = 0.0;
};

class Sesion {
  public:
    explicit Sesion(bool dibujar) : dibujar_(dibujar) {
        engine::Log::SetQuiet(true);
        host = OpenOffscreenGame(runtime, 1280, 720);
        if (!host) {
            return;
        }
        content::SetPilotoAutomatico(true);
        piloto = content::ActivarPilotoAutomaticoEnCarreras(runtime);
    }
    ~Sesion() {
        piloto = {};
        host.reset();
        content::SetPilotoAutomatico(false);
        engine::Log::SetQuiet(false);
    }
    void Cargar(const std::string& escena) {
        runtime.GetLoader().Load(escena);
        host->Step(kPaso, false);
    }
    void Avanzar(float segundos) {
        for (float t = 0.0f; t < segundos; t += kPaso) {
            host->Step(kPaso, false);
        }
    }
    Medida Medir() {
        std::vector<double> tiempos;
        for (int n = 0; n < kFotogramas; ++n) {
            const double inicio = CpuSegundos();
            host->Step(kPaso, dibujar_);
            if (dibujar_) {
                host->GetRenderer()->Finish();
            }
            tiempos.push_back(CpuSegundos() - inicio);
        }
        std::sort(tiempos.begin(), tiempos.end());
        Medida medida{tiempos[tiempos.size() / 2] * 1000.0};
        if (dibujar_) {
            const engine::RenderStats& stats = host->GetRenderer()->Stats();
            medida.triangulos = static_cast<double>(stats.triangles);
            medida.llamadas = stats.draw_calls;
        }
        return medida;
    }

    FreshGameState fresh;
    engine::Runtime runtime;
    std::unique_ptr<engine::WindowHost> host;
    engine::SceneLoader::Subscription piloto;

  private:
    bool dibujar_;
};

void Anotar(benchmark::State& state, const std::string& nombre, const Medida& m, bool dibujar) {
    state.counters[nombre + "_ms"] = m.mediana_ms;
    if (dibujar) {
        state.counters[nombre + "_triangles"] = m.triangulos;
        state.counters[nombre + "_draw_calls"] = m.llamadas;
    }
}

void BM_RepeticionFrenteACarrera(benchmark::State& state) {
    const bool etapa = state.range(0) == 0;
    const bool dibujar = state.range(1) == 1;
    const std::string escena = etapa ? "RALLY_0_ETAPA_1_GRAN_BRETANA"
                                     : rally::VariablesGlobales::NombreEscenaCircuitoRallyCross(0);
    rally::VariablesGlobales::modo_juego =
        etapa ? rally::ModoJuego::campeonato : rally::ModoJuego::rally_cross;
    for (auto _ : state) {
        Sesion sesion(dibujar);
        if (!sesion.host) {
            state.SkipWithError("no off-screen OpenGL context");
            return;
        }
        state.SetLabel(escena + (dibujar ? " drawn 1280x720" : " step only"));
        sesion.Cargar(escena);
        auto* logica = sesion.runtime.ActiveScene().FindScript<rally::GameLogic>();
        sesion.Avanzar(kLuces + kTramo);
        const Medida carrera = sesion.Medir();
        Anotar(state, "race", carrera, dibujar);
        for (int n = 0; n < 60 * 600 && !logica->GetFinalCarrera(); ++n) {
            sesion.host->Step(kPaso, false);
        }
        sesion.Cargar(rally::nombres::kEscenaRepeticion);
        auto* repeticion = sesion.runtime.ActiveScene().FindScript<rally::ReproductorCarrera>();
        if (repeticion == nullptr || repeticion->Coches() == 0) {
            state.SkipWithError("the race left nothing to replay");
            return;
        }
        state.counters["cars"] = repeticion->Coches();
        for (const char* vista : kVistas) {
            // The replay's clock starts at the lights: the race's timed stretch starts here.
            repeticion->BotonSaltar(kTramo - static_cast<float>(repeticion->Tiempo()) - kPaso);
            const Medida m = sesion.Medir();
            Anotar(state, std::string("replay_") + vista, m, dibujar);
            state.counters[std::string("ratio_") + vista] = m.mediana_ms / carrera.mediana_ms;
            repeticion->BotonCamara();
        }
    }
    rally::VariablesGlobales::modo_juego = rally::ModoJuego::campeonato;
}
BENCHMARK(BM_RepeticionFrenteACarrera)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
