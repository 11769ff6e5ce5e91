// The field of every circuit and category: nine computer cars and the autopilot race three
// laps, headless and seeded. Not a speed target: the counters are the race's figures for tuning
// the circuits and the computer drivers (the autopilot's place, the best lap, the slowest lap
// against it, the longest time a car stood stuck, how many cars finished).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "bench/FreshGameState.h"
#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "content/scenes/RaceScenes.h"
#include "content/track/TrackNames.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"

namespace {

using rally::GameLogic;
using rally::VariablesGlobales;
namespace names = content::track_names;

// Runs one seeded race for each pair of circuit and category and reduces it to a handful of
// counters. BM_CampoCircuito chooses the car, loads the scene and waits until the start is
// allowed; Race then watches the field frame by frame and fills in Figures. The two sides meet in
// global game state: the checkpoint counters, the player's position and the cargando_escena flag,
// which Race raises and the benchmark lowers again. The step below is both the host's step and the
// unit of Race's clock, so the two must stay equal.
constexpr float kFrame = 0.02f;
constexpr int kCars = GameLogic::kNumeroContadores;
constexpr int kLaps = 3;

// The starting values are also the result of a race that could not be run: place -1 and finished
// 0. The best lap starts huge and the slowest at zero, so the first lap measured replaces both.
struct Figures {
    int place = -1;
    float best_lap = 1e9f;
    float slowest_lap = 0.0f;
    float longest_stuck = 0.0f;
    int finished = 0;
};

// Follows every car's checkpoint counter and speed until all have driven three laps.
Figures Race(engine::HeadlessHost& host, engine::Scene& scene, GameLogic& logic) {
    std::array<const engine::SceneObject*, kCars> cars{};
    for (int c = 0; c < kCars; ++c) {
        cars[static_cast<size_t>(c)] = scene.FindWithTag(rally::nombres::TagCoche(c));
        if (cars[static_cast<size_t>(c)] == nullptr) {
            return {};
        }
    }
    // The player's chain holds the checkpoints of all the laps, so a third of its children is one
    // lap. With 36 children a lap is 12, and a counter of 24 means two laps done. The chain needs
    // at least kLaps children, as the counters are divided by this number.
    const int per_lap =
        scene.FindIncludingInactive(names::kChainPrefix + std::string(rally::nombres::kTagPlayer))
            ->ChildCount() /
        kLaps;
    std::array<std::vector<float>, kCars> lap_ends;
    std::array<float, kCars> slow_for{};
    std::array<engine::Vec3, kCars> last{};
    // Without this the first frame would measure each car's move from the origin.
    for (size_t c = 0; c < kCars; ++c) {
        last[c] = cars[c]->Position();
    }
    Figures figures;
    float elapsed = 0.0f;
    host.RunUntil(
        [&] {
            elapsed += kFrame;
            bool all = true;
            for (size_t c = 0; c < kCars; ++c) {
                // Adds at most one lap end per car and frame, when the whole laps in the counter
                // exceed those noted.
                if (static_cast<int>(lap_ends[c].size()) <
                    GameLogic::array_variables_contador[c] / per_lap) {
                    lap_ends[c].push_back(elapsed);
                }
                const engine::Vec3 p = cars[c]->Position();
                // Read after the lap end is noted, so a car that has just finished no longer
                // counts as stuck.
                const bool racing = lap_ends[c].size() < kLaps;
                // Less than 0.02 m in a frame of 0.02 s is under 1 m/s. A single faster frame sets
                // the time back to zero, so only unbroken standstills add up.
                slow_for[c] =
                    racing && glm::length(p - last[c]) < kFrame ? slow_for[c] + kFrame : 0.0f;
                figures.longest_stuck = std::max(figures.longest_stuck, slow_for[c]);
                last[c] = p;
                all = all && !racing;
            }
            // The place starts at -1, so this happens once, at the player's finish. The game
            // counts positions from 0, the counter from 1.
            if (figures.place < 0 && logic.GetFinalCarrera()) {
                figures.place = VariablesGlobales::posicion_player_rally_cross + 1;
                // The field drives on to its own finish: no scene change while one is pending.
                rally::Herramientas::cargando_escena = true;
            }
            return all;
        },
        600.0f);
    for (const auto& ends : lap_ends) {
        figures.finished += ends.size() >= kLaps ? 1 : 0;
        for (size_t l = 0; l < ends.size(); ++l) {
            // Lap ends are times since Race began: 40, 78 and 117 s give laps of 40, 38 and 39 s.
            // The first lap thus includes getting away from the grid.
            const float lap = ends[l] - (l == 0 ? 0.0f : ends[l - 1]);
            figures.best_lap = std::min(figures.best_lap, lap);
            figures.slowest_lap = std::max(figures.slowest_lap, lap);
        }
    }
    return figures;
}

// A car of the category without upgrades, as the stages are calibrated: the entry car 0 in A3,
// 8 in A2 and 5 in A1.
int EntryCar(rally::Categoria category) {
    switch (category) {
        case rally::Categoria::A1:
            return 5;
        case rally::Categoria::A2:
            return 8;
        default:
            return 0;
    }
}

void BM_CampoCircuito(benchmark::State& state) {
    const auto& scenes = content::RaceScenes();
    // The stages come first in the list, so circuit 0 is found at index kNumeroEtapas.
    const content::RaceSceneEntry& entry =
        scenes[static_cast<size_t>(VariablesGlobales::kNumeroEtapas + state.range(0))];
    const auto category = static_cast<rally::Categoria>(state.range(1));
    state.SetLabel(entry.name + " " + rally::TextoCategoria(category));
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        const FreshGameState fresh;
        // Seed, car and category are all set before the scene is loaded.
        engine::Random::Seed(17);
        VariablesGlobales::coche_seleccionado = EntryCar(category);
        VariablesGlobales::categoria_seleccionada = category;
        Figures figures;
        {
            engine::Runtime runtime;
            engine::HeadlessHost host(runtime, kFrame);
            content::RegisterContent(runtime);
            content::SetPilotoAutomatico(true);
            const auto piloto = content::ActivarPilotoAutomaticoEnCarreras(runtime);
            runtime.GetLoader().Load(entry.name);
            host.Step();
            auto* logic = runtime.ActiveScene().FindScript<GameLogic>();
            auto* salida = runtime.ActiveScene().FindScript<rally::GestionarSalida>();
            // If a script is missing or the start is not allowed within 15 s, the figures keep
            // their starting values and are reported like that.
            if (logic != nullptr && salida != nullptr &&
                host.RunUntil([&] { return salida->salida_permitida; }, 15.0f)) {
                figures = Race(host, runtime.ActiveScene(), *logic);
            }
            content::SetPilotoAutomatico(false);
        }
        // Race may have left this raised; the next benchmark in the same process must not inherit
        // it.
        rally::Herramientas::cargando_escena = false;
        state.counters["autopilot_place"] = figures.place;
        state.counters["best_lap_s"] = figures.best_lap;
        // A slowest lap of 45 s against a best of 40 s gives 1.125; with no lap at all it gives 0.
        state.counters["slowest_lap_x_best"] = figures.slowest_lap / figures.best_lap;
        state.counters["longest_stuck_s"] = figures.longest_stuck;
        state.counters["finished"] = figures.finished;
    }
    engine::Log::SetQuiet(false);
}
// One iteration is enough, because the counters describe a single seeded race and are no average
// of timings.
BENCHMARK(BM_CampoCircuito)
    ->ArgsProduct({benchmark::CreateDenseRange(0, VariablesGlobales::kNumeroCircuitosRallyCross - 1,
                                               1),
                   {static_cast<int>(rally::Categoria::A3), static_cast<int>(rally::Categoria::A2),
                    static_cast<int>(rally::Categoria::A1)}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
