#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "content/track/TrackNames.h"
#include "engine/core/SceneObject.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/shell/Herramientas.h"
#include "game/state/Enumeraciones.h"
#include "game/state/VariablesGlobales.h"
#include "tests/scenario/CalibrationRun.h"
#include "tests/support/NombreImpreso.h"

namespace {

using calibration::CalibrationRun;
using rally::Categoria;
using rally::GameLogic;
namespace names = content::track_names;

constexpr int kCars = GameLogic::kNumeroContadores;
constexpr int kLaps = 3;
// A whole race lasts about two and a half minutes; a field still out after this is lost.
constexpr float kLongestRace = 400.0f;
// Standing below 1 m/s this long is being stuck, not braking or turning round.
constexpr float kLongestStuck = 10.0f;
constexpr float kSlowestLapOverBest = 1.5f;

struct Race {
    int circuit;
    Categoria category;
};

void PrintTo(const Race& race, std::ostream* out) {
    *out << rally::VariablesGlobales::NombreEscenaCircuitoRallyCross(race.circuit) << " "
         << rally::TextoCategoria(race.category);
}

// What a race looks like from the stands: when each car ended each lap, how long each stood
// stuck at most, and where the player finished.
struct Field {
    std::array<std::vector<float>, kCars> lap_ends;
    std::array<float, kCars> longest_stuck{};
    int player_place = -1;
};

Field Watch(CalibrationRun& run) {
    std::array<const engine::SceneObject*, kCars> cars{};
    for (size_t c = 0; c < kCars; ++c) {
        cars[c] = run.Scene().FindWithTag(rally::nombres::TagCoche(static_cast<int>(c)));
        if (cars[c] == nullptr) {
            ADD_FAILURE() << "car " << c << " is missing";
            return {};
        }
    }
    const int per_lap =
        run.Scene()
            .FindIncludingInactive(names::kChainPrefix + std::string(rally::nombres::kTagPlayer))
            ->ChildCount() /
        kLaps;
    Field field;
    std::array<float, kCars> stuck_for{};
    std::array<engine::Vec3, kCars> last{};
    for (size_t c = 0; c < kCars; ++c) {
        last[c] = cars[c]->Position();
    }
    float elapsed = 0.0f;
    run.Host().RunUntil(
        [&] {
            elapsed += calibration::kFrame;
            bool all = true;
            for (size_t c = 0; c < kCars; ++c) {
                auto& ends = field.lap_ends[c];
                if (static_cast<int>(ends.size()) <
                    GameLogic::array_variables_contador[c] / per_lap) {
                    ends.push_back(elapsed);
                }
                const bool racing = ends.size() < kLaps;
                const engine::Vec3 p = cars[c]->Position();
                stuck_for[c] = racing && glm::length(p - last[c]) < calibration::kFrame
                                   ? stuck_for[c] + calibration::kFrame
                                   : 0.0f;
                field.longest_stuck[c] = std::max(field.longest_stuck[c], stuck_for[c]);
                last[c] = p;
                all = all && !racing;
            }
            if (field.player_place < 0 && run.Logic().GetFinalCarrera()) {
                field.player_place = rally::VariablesGlobales::posicion_player_rally_cross + 1;
                // The field drives on to its own finish: no scene change while one is pending.
                rally::Herramientas::cargando_escena = true;
            }
            return all;
        },
        kLongestRace);
    return field;
}

// A car of the category without upgrades, as the stages are calibrated.
int CarOf(Categoria category) {
    switch (category) {
        case Categoria::A1:
            return 5;
        case Categoria::A2:
            return 8;
        default:
            return calibration::kEntryCar;
    }
}

class CircuitFieldTest : public ::testing::TestWithParam<Race> {};

// The autopilot in a car of the category races the circuit's field of nine computer cars, headless
// and seeded: everybody finishes three laps, the race is a race (the autopilot neither runs away
// with it nor trails the field), nobody loses a lap in a pile-up or stands stuck.
TEST_P(CircuitFieldTest, TheWholeFieldRacesThreeCloseLaps) {
    CalibrationRun run(CarOf(GetParam().category), GetParam().category);
    ASSERT_TRUE(
        run.Start(rally::VariablesGlobales::NombreEscenaCircuitoRallyCross(GetParam().circuit)));
    const Field field = Watch(run);

    EXPECT_GE(field.player_place, 2) << "the autopilot does not run away with the race";
    EXPECT_LE(field.player_place, 8) << "nor trail behind the field";
    float best = 1e9f;
    for (const auto& ends : field.lap_ends) {
        for (size_t l = 0; l < ends.size(); ++l) {
            best = std::min(best, ends[l] - (l == 0 ? 0.0f : ends[l - 1]));
        }
    }
    for (size_t c = 0; c < kCars; ++c) {
        SCOPED_TRACE("car " + std::to_string(c));
        const auto& ends = field.lap_ends[c];
        EXPECT_EQ(ends.size(), static_cast<size_t>(kLaps)) << "finishes three laps";
        for (size_t l = 0; l < ends.size(); ++l) {
            EXPECT_LE(ends[l] - (l == 0 ? 0.0f : ends[l - 1]), kSlowestLapOverBest * best)
                << "lap " << l + 1 << " against the field's best of " << best << " s";
        }
        EXPECT_LE(field.longest_stuck[c], kLongestStuck);
    }
}

// One category per circuit, in turn; the benchmark BM_CampoCircuito races all of them.
INSTANTIATE_TEST_SUITE_P(Circuits, CircuitFieldTest,
                         ::testing::Values(Race{0, Categoria::A3}, Race{1, Categoria::A2},
                                           Race{2, Categoria::A1}, Race{3, Categoria::A3},
                                           Race{4, Categoria::A2}, Race{5, Categoria::A1},
                                           Race{6, Categoria::A3}, Race{7, Categoria::A2},
                                           Race{8, Categoria::A1}, Race{9, Categoria::A2},
                                           Race{10, Categoria::A3}),
                         rally_test::NombreImpreso());

}  // namespace
