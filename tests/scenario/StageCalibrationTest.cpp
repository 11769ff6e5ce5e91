// The stages against the calendar: the autopilot drives every stage in the entry car near the
// stage's winning time in the entry category.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "tests/scenario/CalibrationRun.h"

namespace {

using calibration::CalibrationRun;
using calibration::kEntryCar;
using calibration::kFrame;
using rally::Categoria;
using rally::GameLogic;
using rally::VariablesGlobales;
namespace names = content::track_names;

class StageCalibrationTest : public ::testing::TestWithParam<content::RaceSceneEntry> {};

// The entry car without upgrades, driven by the autopilot, finishes no faster than the stage's
// winning time in the entry category and at most a tenth slower.
TEST_P(StageCalibrationTest, AutopilotInTheEntryCarFinishesJustAboveTheWinningTime) {
    const auto& names_list = VariablesGlobales::array_nombres_escenas;
    const auto index =
        std::find(names_list.begin(), names_list.end(), GetParam().name) - names_list.begin();
    ASSERT_LT(index, static_cast<long>(names_list.size()));
    const float winning = VariablesGlobales::tiempos_primeros_puestosA3[static_cast<size_t>(index)];

    CalibrationRun run(kEntryCar, Categoria::A3);
    ASSERT_TRUE(run.Start(GetParam().name));
    const content::TrackInfo& info =
        *run.Scene().Find(names::kTrack)->GetComponent<content::TrackInfo>();
    const engine::SceneObject* car = run.Scene().FindWithTag(names::kPlayerTag);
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
    std::printf("%s: %.0f m in %.1f s, winning time %.0f s, %+.1f %% (finish for +5 %%: %.0f m)\n",
                GetParam().name.c_str(), length, time, winning, 100.0f * (time - winning) / winning,
                finish_for_target);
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

INSTANTIATE_TEST_SUITE_P(
    Stages, StageCalibrationTest,
    ::testing::ValuesIn(calibration::ScenesOfKind(content::RaceSceneKind::Stage)),
    [](const auto& info) { return info.param.name; });

}  // namespace
