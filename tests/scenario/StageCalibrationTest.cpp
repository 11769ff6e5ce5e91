// The stages against the calendar: the autopilot drives every stage, in a car of each category,
// near the stage's winning time in that category.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "game/names/Nombres.h"
#include "tests/scenario/CalibrationRun.h"

namespace {

using calibration::CalibrationRun;
using calibration::kEntryCar;
using calibration::kFrame;
using rally::Categoria;
using rally::GameLogic;
using rally::VariablesGlobales;
namespace names = content::track_names;

// A stage driven in one car of a category, without upgrades.
struct StageRun {
    content::RaceSceneEntry scene;
    int car;
    Categoria category;
};

void PrintTo(const StageRun& run, std::ostream* out) {
    *out << run.scene.name << " " << rally::TextoCategoria(run.category);
}

std::vector<StageRun> StageRuns() {
    // The entry car of A3 and a car of each higher category.
    constexpr int kCarA2 = 8;
    constexpr int kCarA1 = 5;
    std::vector<StageRun> runs;
    for (const content::RaceSceneEntry& entry :
         calibration::ScenesOfKind(content::RaceSceneKind::Stage)) {
        runs.push_back({entry, kEntryCar, Categoria::A3});
        runs.push_back({entry, kCarA2, Categoria::A2});
        runs.push_back({entry, kCarA1, Categoria::A1});
    }
    return runs;
}

class StageCalibrationTest : public ::testing::TestWithParam<StageRun> {};

// The car without upgrades, driven by the autopilot, finishes no faster than the stage's winning
// time in its category and at most a tenth slower.
TEST_P(StageCalibrationTest, AutopilotFinishesJustAboveTheWinningTimeOfItsCategory) {
    const std::string& scene = GetParam().scene.name;
    const auto& names_list = VariablesGlobales::array_nombres_escenas;
    const auto index = std::find(names_list.begin(), names_list.end(), scene) - names_list.begin();
    ASSERT_LT(index, static_cast<long>(names_list.size()));
    const float winning =
        VariablesGlobales::GetTiempoPrimerPuestoEtapa(static_cast<int>(index), GetParam().category);

    CalibrationRun run(GetParam().car, GetParam().category);
    ASSERT_TRUE(run.Start(scene));
    const content::TrackInfo& info =
        *run.Scene().Find(names::kTrack)->GetComponent<content::TrackInfo>();
    const engine::SceneObject* car = run.Scene().FindWithTag(rally::nombres::kTagPlayer);
    ASSERT_NE(car, nullptr);
    // Where along the road the car was when the stage's target time (5 % above the winning
    // time) ran out: a designer moves the finish there to centre the stage in its window.
    const float target = 1.05f * winning;
    float at_target = -1.0f;
    float elapsed = 0.0f;
    const bool finished = run.Host().RunUntil(
        [&] {
            elapsed += kFrame;
            if (at_target < 0.0f && elapsed >= target) {
                at_target = static_cast<float>(
                    info.Road()
                        .Samples()[static_cast<size_t>(info.Road().NearestSample(car->Position()))]
                        .distance);
            }
            return run.Logic().GetFinalCarrera();
        },
        2.0f * winning);
    const float time = finished ? VariablesGlobales::tiempo_rally : elapsed;
    const float length = info.FinishDistance() - info.StartDistance();
    const float finish_for_target =
        at_target >= 0.0f ? at_target : info.FinishDistance() + (target - time) * length / time;
    std::printf(
        "%s %s: %.0f m in %.1f s, winning time %.0f s, %+.1f %% (finish for +5 %%: %.0f m)\n",
        scene.c_str(), rally::TextoCategoria(GetParam().category), length, time, winning,
        100.0f * (time - winning) / winning, finish_for_target);
    ASSERT_TRUE(finished)
        << "the autopilot never reached the finish; it was "
        << info.FinishDistance() -
               info.Road()
                   .Samples()[static_cast<size_t>(info.Road().NearestSample(car->Position()))]
                   .distance
        << " m short of it";
    EXPECT_GE(time, winning);
    EXPECT_LE(time, 1.1f * winning);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageCalibrationTest, ::testing::ValuesIn(StageRuns()),
                         [](const auto& info) {
                             return info.param.scene.name + "_" +
                                    rally::TextoCategoria(info.param.category);
                         });

}  // namespace
