// The rally-cross races as the stands see them, on every circuit and category: nine computer
// cars and the autopilot race three laps from three grid places, and once more with a player
// 40 % slower than the autopilot; plus a car driven flat out straight off the road in eight
// directions on every circuit and stage. Not speed targets: the counters are the races' figures
// (print them with --benchmark_counters_tabular=true).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "bench/FreshGameState.h"
#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "content/scenes/RaceScenes.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/physics/Impact.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TerrainRenderer.h"
#include "game/ai/ControlCocheIA.h"
#include "game/controls/PilotoAutomatico.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/race/VigilanciaLimitesMundo.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"

namespace {

using rally::GameLogic;
using rally::VariablesGlobales;
using rally::VigilanciaLimitesMundo;
namespace names = content::track_names;

// Measures how races unfold and what happens to cars that leave the road. For the races, RaceOnce
// sets up a seeded game with a chosen grid place and an optional speed limit, Race follows the
// field until all cars are home or time runs out, and Report copies the Figures into counters.
// BM_JugadorLento runs this path twice, since the first race supplies the speed limit of the
// second. BM_SalidaDeCarretera sets up its own scene and drives by an injected key. They all lean
// on global game state, so each run lowers cargando_escena before the next one starts.
constexpr float kFrame = 0.02f;
constexpr int kCars = GameLogic::kNumeroContadores;
constexpr int kLaps = 3;
// The player's grid places of the three starts (0 is the front row).
constexpr std::array<int, 3> kStarts = {2, 4, 6};
// Two cars' order along the road changes once one is this far ahead of the other.
constexpr float kPassMargin = 3.0f;
// The slow player's laps against the autopilot's.
constexpr float kSlowPlayer = 1.4f;

// Counts the knocks of one computer car against another (each knock is heard by both).
class ContactosIA : public engine::SceneScript {
  public:
    // One total for all the cars, since every computer car carries its own instance. Race sets it
    // to zero before the run and halves it afterwards.
    static inline int contactos = 0;
    void OnImpact(const engine::Impact& impact) override {
        // The body may be null, and the name test keeps knocks against the player out of the
        // count.
        if (impact.other_body != nullptr &&
            impact.other_body->Object().Name() == rally::nombres::kCocheIA) {
            ++contactos;
        }
    }
};

// Minima start at 1e9 and maxima at 0, so the first value measured replaces them. A race that
// could not be run keeps place -1 and finished 0.
struct Figures {
    int place = -1;
    float best_lap = 1e9f;
    float slowest_lap = 0.0f;
    float autopilot_best_lap = 1e9f;
    int finished = 0;
    // Of the computer cars, per lap: the lowest top speed of a lap (m/s), the laps without a
    // braking point, and the field's top speed (km/h).
    float lowest_lap_top = 1e9f;
    int laps_without_braking = 0;
    float field_top_kmh = 0.0f;
    int order_changes = 0;
    int passes = 0;
    int computer_cars_ahead_of_player = 0;
    int contacts = 0;
    int out_of_world = 0;
    int put_back = 0;
    float lap_length = 0.0f;
};

// Where each car is along the road, unwrapped over the laps, from the start line.
class Progress {
  public:
    // Keeps a reference to the road, which must therefore outlive this object. `line` is the start
    // line's distance along that road.
    Progress(const content::RoadSpline& road, float line) : road_(road), line_(line) {}
    // Each call updates the car's memory, so calls must follow the car through the race. Positions
    // are those of the nearest road sample, and so as fine as the samples are spaced.
    float Of(size_t car, const engine::Vec3& p) {
        const float d = road_.Samples()[static_cast<size_t>(road_.NearestSample(p))].distance;
        const float length = road_.Length();
        if (!started_[car]) {
            started_[car] = true;
            last_[car] = d;
            // The first call gives the shortest signed way from the line, so a car waiting behind
            // it is negative. On a road of 1000 m with the line at 100, a car at 90 starts at -10
            // and one at 990 at -110.
            unwrapped_[car] = std::remainder(d - line_, length);
            return unwrapped_[car];
        }
        // The remainder takes the short way round, so passing the road's end does not look like a
        // jump back: from 995 to 5 on 1000 m it adds 10, not -990. This holds while a car moves
        // less than half the road between two calls.
        unwrapped_[car] += std::remainder(d - last_[car], length);
        last_[car] = d;
        return unwrapped_[car];
    }

  private:
    const content::RoadSpline& road_;
    float line_;
    std::array<bool, kCars> started_{};
    std::array<float, kCars> last_{};
    std::array<float, kCars> unwrapped_{};
};

// Slot 0 is the player, found by its own search, and the rest are computer cars found by tag.
// Other code here relies on that when it starts its loops at 1. A slot is null when its tag is not
// found.
std::array<engine::SceneObject*, kCars> Cars(engine::Scene& scene) {
    std::array<engine::SceneObject*, kCars> cars{};
    cars[0] = rally::ControlCocheIA::BuscarCochePlayer(scene);
    for (int c = 1; c < kCars; ++c) {
        cars[static_cast<size_t>(c)] = scene.FindWithTag(rally::nombres::TagCoche(c));
    }
    return cars;
}

// Compares every pair of cars once and counts those whose order differs between grid and finish.
// If a starts at -10 and b at -20, a is ahead; finishing at 120 s against 118 s it is behind, so
// the pair counts. Ten cars have 45 pairs.
int PairsOutOfOrder(const std::array<float, kCars>& grid, const std::array<float, kCars>& finish) {
    int pairs = 0;
    for (size_t a = 0; a < kCars; ++a) {
        for (size_t b = a + 1; b < kCars; ++b) {
            // Ahead on the grid is further along; ahead at the finish is sooner.
            pairs += (grid[a] > grid[b]) != (finish[a] < finish[b]) ? 1 : 0;
        }
    }
    return pairs;
}

// Expects a race whose start has been allowed and a host that steps by kFrame. It notes the grid
// order, gathers figures in the host's stop condition on each frame, and works out laps, order and
// contacts once the run is over.
Figures Race(engine::HeadlessHost& host, engine::Scene& scene, GameLogic& logic) {
    Figures f;
    const auto cars = Cars(scene);
    const auto* info = scene.Find(names::kTrack)->GetComponent<content::TrackInfo>();
    const engine::TerrainData* terrain =
        scene.Find(rally::nombres::kTerreno)->GetComponent<engine::TerrainRenderer>()->Data();
    // Slot 0 stays null because the player has no computer driver, so drivers are read only for c
    // > 0.
    std::array<rally::ControlCocheIA*, kCars> drivers{};
    for (size_t c = 1; c < kCars; ++c) {
        if (cars[c] == nullptr) {
            return f;
        }
        drivers[c] = cars[c]->GetComponent<rally::ControlCocheIA>();
        cars[c]->AddScript<ContactosIA>();
    }
    ContactosIA::contactos = 0;
    // The player's chain covers all the laps; divided by kLaps it gives the checkpoints of one.
    // With 30 children a lap is 10, and a counter of 20 means two laps done.
    const int per_lap =
        scene.FindIncludingInactive(names::kChainPrefix + std::string(rally::nombres::kTagPlayer))
            ->ChildCount() /
        kLaps;
    f.lap_length = info->Road().Length();
    Progress progress(info->Road(), info->FinishDistance());
    std::array<float, kCars> grid{};
    std::array<float, kCars> now{};
    for (size_t c = 0; c < kCars; ++c) {
        // These are the first calls of Of, which fix each car's starting point relative to the
        // line.
        grid[c] = now[c] = progress.Of(c, cars[c]->Position());
    }
    // Holds 1 when a is ahead of b and -1 otherwise. The loop below reads and updates only the
    // entries with a < b, so each pair is judged once.
    std::array<std::array<int, kCars>, kCars> ahead{};
    for (size_t a = 0; a < kCars; ++a) {
        for (size_t b = 0; b < kCars; ++b) {
            ahead[a][b] = grid[a] > grid[b] ? 1 : -1;
        }
    }
    std::array<std::vector<float>, kCars> lap_ends;
    std::array<float, kCars> lap_top{};
    std::array<bool, kCars> braked{};
    float elapsed = 0.0f;
    host.RunUntil(
        [&] {
            elapsed += kFrame;
            bool all = true;
            for (size_t c = 0; c < kCars; ++c) {
                // Read before a lap end is noted, so the frame in which a car finishes still
                // counts towards its last lap's top speed and braking.
                const bool racing = lap_ends[c].size() < kLaps;
                now[c] = progress.Of(c, cars[c]->Position());
                // Counted per car and frame, also for cars that have finished, so one car outside
                // for 50 frames adds 50.
                if (VigilanciaLimitesMundo::FueraDelMundo(
                        *terrain, engine::Vec3(0.0f),
                        VigilanciaLimitesMundo::CentroCoche(*cars[c]))) {
                    ++f.out_of_world;
                }
                if (c > 0 && racing) {
                    lap_top[c] = std::max(lap_top[c], drivers[c]->velocidad_rigidbody);
                    braked[c] = braked[c] || drivers[c]->frenar;
                    // From m/s to km/h: 30 m/s is 108 km/h.
                    f.field_top_kmh =
                        std::max(f.field_top_kmh, drivers[c]->velocidad_rigidbody * 3.6f);
                }
                // The counter holds more whole laps than have been noted, so a lap ended in this
                // frame. The top speed and the braking mark are judged for that lap and then
                // cleared, so the next lap starts afresh.
                if (static_cast<int>(lap_ends[c].size()) <
                    GameLogic::array_variables_contador[c] / per_lap) {
                    lap_ends[c].push_back(elapsed);
                    if (c > 0) {
                        // Keeps the worst of the laps' top speeds: tops of 38, 35 and 40 m/s leave
                        // 35.
                        f.lowest_lap_top = std::min(f.lowest_lap_top, lap_top[c]);
                        f.laps_without_braking += braked[c] ? 0 : 1;
                        lap_top[c] = 0.0f;
                        braked[c] = false;
                    }
                }
                all = all && lap_ends[c].size() >= kLaps;
            }
            for (size_t a = 0; a < kCars; ++a) {
                for (size_t b = a + 1; b < kCars; ++b) {
                    // Once either car is home their order no longer matters, and passes on the way
                    // after the finish would distort the count.
                    if (lap_ends[a].size() >= kLaps || lap_ends[b].size() >= kLaps) {
                        continue;
                    }
                    const float gap = now[a] - now[b];
                    // Within the margin the old side stays, so two cars side by side do not
                    // produce a stream of passes. If the gap goes from 4 m to -2 m nothing is
                    // counted; at -3.5 m it is one pass.
                    const int side = gap > kPassMargin ? 1 : gap < -kPassMargin ? -1 : ahead[a][b];
                    if (side != ahead[a][b]) {
                        ++f.passes;
                        ahead[a][b] = side;
                    }
                }
            }
            // Only the first frame in which the race is over for the player sets the place,
            // changed here from counting from 0 to counting from 1.
            if (f.place < 0 && logic.GetFinalCarrera()) {
                f.place = VariablesGlobales::posicion_player_rally_cross + 1;
                // The field drives on to its own finish: no scene change while one is pending.
                rally::Herramientas::cargando_escena = true;
            }
            return all;
        },
        900.0f);
    std::array<float, kCars> finish{};
    for (size_t c = 0; c < kCars; ++c) {
        const auto& ends = lap_ends[c];
        // A car that did not finish gets a value far above any time within the 900 s limit, and a
        // smaller one the further it came: 2500 m gives 997500 and 2000 m gives 998000. Finishers
        // thus rank first and the others by distance.
        finish[c] = ends.size() >= kLaps ? ends.back() : 1e6f - now[c];
        f.finished += ends.size() >= kLaps ? 1 : 0;
        for (size_t l = 0; l < ends.size(); ++l) {
            // The first lap runs from the moment Race began, the later ones from the lap end
            // before: 42 and 80 s give laps of 42 and 38 s.
            const float lap = ends[l] - (l == 0 ? 0.0f : ends[l - 1]);
            f.best_lap = std::min(f.best_lap, lap);
            f.slowest_lap = std::max(f.slowest_lap, lap);
            if (c == 0) {
                f.autopilot_best_lap = std::min(f.autopilot_best_lap, lap);
            }
        }
        if (c > 0 && finish[c] < finish[0]) {
            ++f.computer_cars_ahead_of_player;
        }
    }
    f.order_changes = PairsOutOfOrder(grid, finish);
    f.contacts = ContactosIA::contactos / 2;
    // A scene without this script reports no cars put back.
    if (auto* watch = scene.FindScript<VigilanciaLimitesMundo>()) {
        f.put_back = watch->Recolocaciones();
    }
    return f;
}

// A car of the category without upgrades: 0 in A3, 8 in A2, 5 in A1.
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

// One race on `circuit` with the player on grid place `place`; with `top_speed` > 0 the
// autopilot drives no faster than that.
Figures RaceOnce(int circuit, rally::Categoria category, int place, float top_speed) {
    // Declared before the runtime, so it is still there while the runtime is torn down.
    const FreshGameState fresh;
    engine::Random::Seed(17);
    VariablesGlobales::coche_seleccionado = EntryCar(category);
    VariablesGlobales::categoria_seleccionada = category;
    const std::string name = VariablesGlobales::NombreEscenaCircuitoRallyCross(circuit);
    Figures figures;
    engine::Runtime runtime;
    engine::HeadlessHost host(runtime, kFrame);
    content::RegisterContent(runtime);
    // The circuit's record is read again to change the grid place, then registered under the same
    // name after RegisterContent, so that Load builds the changed version. The builder holds its
    // own copy of the record.
    content::TrackRecordReader::Result read = content::ReadRaceSceneRecord(name);
    read.record.circuit.grid_place = place;
    runtime.GetLoader().Register(
        name, [read](engine::Scene& scene) { content::BuildRaceScene(scene, read); });
    content::SetPilotoAutomatico(true);
    {
        const auto piloto = content::ActivarPilotoAutomaticoEnCarreras(runtime);
        runtime.GetLoader().Load(name);
        host.Step();
        auto* logic = runtime.ActiveScene().FindScript<GameLogic>();
        auto* salida = runtime.ActiveScene().FindScript<rally::GestionarSalida>();
        // If the start is not allowed within 15 s, the race is left out and the starting figures
        // are returned.
        if (logic != nullptr && salida != nullptr &&
            host.RunUntil([&] { return salida->salida_permitida; }, 15.0f)) {
            // The limit is set once the start is allowed and before Race begins to measure. With 0
            // the autopilot keeps its own top speed.
            if (auto* piloto_coche = runtime.ActiveScene().FindScript<rally::PilotoAutomatico>();
                piloto_coche != nullptr && top_speed > 0.0f) {
                piloto_coche->velocidad_maxima = top_speed;
            }
            figures = Race(host, runtime.ActiveScene(), *logic);
        }
    }
    // Both are global and would otherwise carry over into the next race of the same process.
    content::SetPilotoAutomatico(false);
    rally::Herramientas::cargando_escena = false;
    return figures;
}

// Writes every counter even when no race took place; place -1 with 0 finished marks that case.
void Report(benchmark::State& state, const Figures& f) {
    state.counters["place"] = f.place;
    state.counters["finished"] = f.finished;
    state.counters["slowest_lap_x_best"] = f.slowest_lap / f.best_lap;
    state.counters["lap_top_min_ms"] = f.lowest_lap_top;
    state.counters["laps_no_brake"] = f.laps_without_braking;
    state.counters["top_kmh"] = f.field_top_kmh;
    state.counters["pairs_moved"] = f.order_changes;
    state.counters["passes"] = f.passes;
    state.counters["ahead_of_player"] = f.computer_cars_ahead_of_player;
    state.counters["ia_contacts"] = f.contacts;
    state.counters["out_frames"] = f.out_of_world;
    state.counters["put_back"] = f.put_back;
}

rally::Categoria CategoryOf(int64_t arg) {
    return static_cast<rally::Categoria>(arg);
}

void BM_CarreraRallyCross(benchmark::State& state) {
    const int circuit = static_cast<int>(state.range(0));
    const rally::Categoria category = CategoryOf(state.range(1));
    // The third argument is an index into kStarts, not a grid place: index 1 is place 4, shown as
    // "place 5" because the label counts from 1.
    const int place = kStarts[static_cast<size_t>(state.range(2))];
    state.SetLabel(VariablesGlobales::NombreEscenaCircuitoRallyCross(circuit) + " " +
                   rally::TextoCategoria(category) + " place " + std::to_string(place + 1));
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        Report(state, RaceOnce(circuit, category, place, 0.0f));
    }
    engine::Log::SetQuiet(false);
}

// The autopilot's own race tells its lap; the slow player then drives no faster than the
// speed that makes his laps 40 % longer, from the middle of the grid.
void BM_JugadorLento(benchmark::State& state) {
    const int circuit = static_cast<int>(state.range(0));
    const rally::Categoria category = CategoryOf(state.range(1));
    state.SetLabel(VariablesGlobales::NombreEscenaCircuitoRallyCross(circuit) + " " +
                   rally::TextoCategoria(category));
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        // Both races use the middle start and the same seed, so the speed limit is the difference
        // between them.
        const Figures own = RaceOnce(circuit, category, kStarts[1], 0.0f);
        // Lap length over lap time is the autopilot's average speed, which is then divided by 1.4.
        // A road of 1400 m and a best lap of 50 s give 28 m/s, so the limit is 20 m/s.
        const float slow = own.lap_length / (kSlowPlayer * own.autopilot_best_lap);
        const Figures f = RaceOnce(circuit, category, kStarts[1], slow);
        Report(state, f);
        // The limit is a top speed, not an average, so the ratio reached is measured instead of
        // taken to be 1.4.
        state.counters["lap_x_autopilot"] = f.autopilot_best_lap / own.autopilot_best_lap;
    }
    engine::Log::SetQuiet(false);
}

// Adds one run per circuit and category, and with `starts` one for each of the three grid places
// too. The number of arguments must match what the benchmark reads: BM_CarreraRallyCross reads
// three, BM_JugadorLento two.
void Circuits(benchmark::internal::Benchmark* b, bool starts) {
    for (int circuit = 0; circuit < VariablesGlobales::kNumeroCircuitosRallyCross; ++circuit) {
        for (const rally::Categoria category :
             {rally::Categoria::A3, rally::Categoria::A2, rally::Categoria::A1}) {
            for (int start = 0; start < (starts ? 3 : 1); ++start) {
                if (starts) {
                    b->Args({circuit, static_cast<int>(category), start});
                } else {
                    b->Args({circuit, static_cast<int>(category)});
                }
            }
        }
    }
}

// Apply takes a function with the benchmark as its only parameter, so the lambda supplies the
// second one.
BENCHMARK(BM_CarreraRallyCross)
    ->Apply([](benchmark::internal::Benchmark* b) { Circuits(b, true); })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_JugadorLento)
    ->Apply([](benchmark::internal::Benchmark* b) { Circuits(b, false); })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Flat out with the accelerator key and no steering, from the start in eight directions, 25 s
// each: frames in which a car's body was below the ground or outside the world, and how near the
// car came to the world's side.
void BM_SalidaDeCarretera(benchmark::State& state) {
    // Here the index covers the whole list, stages and circuits alike.
    const content::RaceSceneEntry& entry =
        content::RaceScenes()[static_cast<size_t>(state.range(0))];
    state.SetLabel(entry.name);
    engine::Log::SetQuiet(true);
    for (auto _ : state) {
        const FreshGameState fresh;
        engine::Random::Seed(17);
        engine::Runtime runtime;
        engine::HeadlessHost host(runtime, kFrame);
        content::RegisterContent(runtime);
        runtime.GetLoader().Load(entry.name);
        host.Step();
        auto* salida = runtime.ActiveScene().FindScript<rally::GestionarSalida>();
        // Leaves the loop instead of returning, so that the log is switched back on at the end.
        if (salida == nullptr || !host.RunUntil([&] { return salida->salida_permitida; }, 15.0f)) {
            state.SkipWithError("the race never started");
            break;
        }
        engine::Scene& scene = runtime.ActiveScene();
        engine::SceneObject* player = rally::ControlCocheIA::BuscarCochePlayer(scene);
        const engine::TerrainData* terrain =
            scene.Find(rally::nombres::kTerreno)->GetComponent<engine::TerrainRenderer>()->Data();
        const auto computer = scene.FindAllScripts<rally::ControlCocheIA>();
        // Taken once, before the car is driven, so that all eight directions start from the same
        // spot and angle. The computer cars are not put back and drive on through all the runs.
        const engine::Vec3 start = player->Position();
        const engine::Quat heading = player->Rotation();
        int out = 0;
        float nearest_side = 1e9f;
        for (int direction = 0; direction < 8; ++direction) {
            // The turn is multiplied from the left, so it is about the world's vertical axis
            // whatever the slope the car stands on. Direction 2 is 90 degrees from the starting
            // heading.
            player->GetComponent<engine::RigidBody>()->Teleport(
                start,
                engine::math::Euler(0.0f, 45.0f * static_cast<float>(direction), 0.0f) * heading);
            engine::Input::InjectKey(engine::Key::Up, true);
            host.RunUntil(
                [&] {
                    const auto outside = [&](const engine::SceneObject& car) {
                        return VigilanciaLimitesMundo::FueraDelMundo(
                            *terrain, engine::Vec3(0.0f), VigilanciaLimitesMundo::CentroCoche(car));
                    };
                    // The player and every computer car each add one per frame, so the total can
                    // exceed the number of frames.
                    out += outside(*player) ? 1 : 0;
                    for (const auto* ia : computer) {
                        out += outside(ia->Object()) ? 1 : 0;
                    }
                    const engine::Vec3 p = player->Position();
                    // The sides lie at 0 and 1000 in x and z. A car at x 30, z 600 has 30, 600,
                    // 970 and 400 m to them, so 30 is kept; past a side the value turns negative.
                    nearest_side = std::min({nearest_side, p.x, p.z, 1000.0f - p.x, 1000.0f - p.z});
                    // Never asks to stop, so each direction lasts its full 25 s, which is 1250
                    // frames.
                    return false;
                },
                25.0f);
            // An injected key stays down until it is released, and the accelerator must not be
            // held beyond this direction's run.
            engine::Input::InjectKey(engine::Key::Up, false);
        }
        rally::Herramientas::cargando_escena = false;
        state.counters["out_frames"] = out;
        state.counters["nearest_side_m"] = nearest_side;
        if (auto* watch = scene.FindScript<VigilanciaLimitesMundo>()) {
            state.counters["put_back"] = watch->Recolocaciones();
        }
    }
    engine::Log::SetQuiet(false);
}
// DenseRange includes its upper bound, hence the -1.
BENCHMARK(BM_SalidaDeCarretera)
    ->DenseRange(0, VariablesGlobales::kNumeroEtapas +
                        VariablesGlobales::kNumeroCircuitosRallyCross - 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
