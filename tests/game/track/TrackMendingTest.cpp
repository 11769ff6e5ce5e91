/*
 * Damages track designs on purpose, builds race scenes from them and checks that the result is
 * still whole: a road of finite points on the terrain, start and finish apart, boundaries and
 * checkpoints present. One parameterised test runs through the table of faults below it; two plain
 * tests take boundary pieces and circuit counts. Each test watches the log through a listener that
 * is added before the build, because the complaints come while the scene is being built, and that
 * counts lines about the track which are not of Info level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "content/scenes/RaceSceneBuilder.h"
#include "content/track/TrackBuilder.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/names/Nombres.h"
#include "tests/game/track/TrackTestSupport.h"

namespace {

using content::TrackLayout;
using engine::Vec3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One row of the fault table: `spoil` damages a sound layout in place, and `logged` is a fragment
// the single log line must contain, not the whole line.
struct BadLayout {
    const char* name;
    std::function<void(TrackLayout&)> spoil;
    const char* logged;
};

// GoogleTest finds this by argument lookup and prints the case by name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const BadLayout& bad, std::ostream* out) {
    *out << bad.name;
}

// Lines about the track itself, not about the race set up on it.
bool IsAboutTheTrack(const std::string& line) {
    for (const char* prefix : {"track layout:", "stage design:", "circuit design:"}) {
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // "starts with" test and a prefix in mid-line does not count.
        if (line.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

class TrackMendingTest : public ::testing::TestWithParam<BadLayout> {
  protected:
    void SetUp() override {
        // The listener holds `this`, so TearDown has to remove it before the fixture is destroyed,
        // or a later log line would write into a dead object.
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& m) {
            if (level != engine::LogLevel::Info && IsAboutTheTrack(m)) {
                logged_.push_back(m);
            }
        });
    }
    void TearDown() override { engine::Log::RemoveListener(listener_); }

    int listener_ = 0;
    std::vector<std::string> logged_;
};

// A damaged layout still gives a whole stage on the terrain, and says once what was wrong.
TEST_P(TrackMendingTest, BuildsAStageOnTheTerrainAndLogsTheFaultOnce) {
    content::StageDesign design;
    // A sound stage of about 600 m, whole before `spoil` runs, so the one fault in it is the one
    // the case names.
    design.layout.control_points = {{200, 0, 500}, {500, 0, 450}, {800, 0, 500}};
    design.layout.terrain_resolution = 129;
    GetParam().spoil(design.layout);
    const track_test::LoadedScene loaded("RALLY_0_ETAPA_1_GRAN_BRETANA", [&](engine::Scene& scene) {
        content::RaceSceneBuilder::BuildStage(scene, design);
    });
    const engine::Scene& scene = loaded.Scene();

    // Exactly one line: none would mean the fault was mended silently, two that it was reported
    // twice. It also has to stop the test here, since front() needs an element.
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_.front().find(GetParam().logged), std::string::npos) << logged_.front();
    const content::TrackInfo& info = loaded.Info();
    EXPECT_GT(info.Road().Length(), 50.0f);
    for (const auto& s : info.Road().Samples()) {
        // Finiteness comes first because std::min and std::max return their first argument when
        // the second is not a number, so a bad z would slip through the two range checks below.
        ASSERT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.position.y) &&
                    std::isfinite(s.position.z));
        ASSERT_GE(std::min(s.position.x, s.position.z), 0.0f);
        ASSERT_LE(std::max(s.position.x, s.position.z), content::TrackBuilder::kTerrainSize);
    }
    const engine::SceneObject* start = scene.Find(rally::nombres::kPuntoPlayer);
    const engine::SceneObject* finish = scene.Find(content::track_names::kFinish);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(finish, nullptr);
    // Measured in a straight line between the two objects, so a mended stage cannot pass with its
    // start and finish on the same spot.
    EXPECT_GT(glm::length(finish->Position() - start->Position()), 40.0f);
}

// Three unusable lengths, one build each, and one log line per build, which makes the three
// warnings counted at the end.
TEST(StageMendingTest, BoundaryPiecesOfNoLengthAreMadeTwoMetresLong) {
    int warnings = 0;
    const int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string& m) {
        warnings += level != engine::LogLevel::Info && IsAboutTheTrack(m);
    });
    // Not-a-number needs its own turn: each ordering comparison with it is false, so a plain "less
    // than or equal to zero" check would let it by.
    for (const float piece : {0.0f, -5.0f, kNaN}) {
        content::StageDesign design;
        design.layout.control_points = {{200, 0, 500}, {800, 0, 500}};
        design.layout.terrain_resolution = 129;
        design.boundary_piece = piece;
        const track_test::LoadedScene loaded("RALLY_0_ETAPA_1_GRAN_BRETANA", [&](engine::Scene& s) {
            content::RaceSceneBuilder::BuildStage(s, design);
        });
        const engine::SceneObject* boundaries =
            loaded.Scene().Find(content::track_names::kBoundaries);
        ASSERT_NE(boundaries, nullptr);
        // Both sides of 600 m in 2 m pieces, and the two ends.
        EXPECT_NEAR(boundaries->ChildCount(), 2 * 300 + 2, 4) << piece;
    }
    // The lambda refers to the local `warnings`, so the listener must not outlive this function.
    engine::Log::RemoveListener(id);
    EXPECT_EQ(warnings, 3);
}

// The last argument turns `name` into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, TrackMendingTest,
    ::testing::Values(
        BadLayout{"NoControlPoints", [](TrackLayout& l) { l.control_points.clear(); },
                  "fewer than two distinct control points"},
        BadLayout{"OnePointRepeated",
                  [](TrackLayout& l) {
                      // Two entries but a single place: counting the points would accept this,
                      // counting distinct ones does not.
                      l.control_points = {{300, 0, 300}, {300, 0, 300}};
                  },
                  "fewer than two distinct control points"},
        BadLayout{"NotANumberPoints",
                  [](TrackLayout& l) {
                      // Each point is spoilt in a different coordinate, so a check of x alone
                      // would keep two of them.
                      l.control_points = {{kNaN, 0, 1}, {400, kNaN, 400}, {1, 2, kNaN}};
                  },
                  "fewer than two distinct control points"},
        BadLayout{"OffTheTerrain",
                  [](TrackLayout& l) {
                      l.control_points = {{-300, 0, 500}, {1600, 0, 500}};
                  },
                  "off the terrain"},
        BadLayout{"UnknownSurface",
                  [](TrackLayout& l) {
                      l.stretches = {{0.0f, "Hierba"}};
                  },
                  "unknown road surfaces"},
        BadLayout{"UnknownGround", [](TrackLayout& l) { l.ground_tag = "Arena"; },
                  "unknown ground"},
        BadLayout{"NegativeWidth", [](TrackLayout& l) { l.width = -3.0f; }, "out of range"},
        BadLayout{"HugeTerrain", [](TrackLayout& l) { l.terrain_resolution = 1 << 20; },
                  "out of range"},
        BadLayout{"SteepBanking",
                  [](TrackLayout& l) {
                      l.banking = {{0.0f, 80.0f}};
                  },
                  "out of range"},
        BadLayout{"FlatHills", [](TrackLayout& l) { l.hills.wavelength = 0.0f; }, "out of range"},
        BadLayout{"ShortRoad",
                  [](TrackLayout& l) {
                      // The points are 60 m apart, little more than the 50 m of road and the 40 m
                      // from start to finish that the test asks of each case.
                      l.control_points = {{500, 0, 500}, {560, 0, 500}};
                  },
                  "do not fit"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three odd values but one log line in all. The checkpoint chain keeps one child instead of going
// empty, and the negative start counts back from the end of the lap: on a 1600 m lap, -30 becomes
// 1570.
TEST(CircuitMendingTest, OddLapAndCheckpointCountsAreKeptInRange) {
    int warnings = 0;
    const int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string& m) {
        warnings += level != engine::LogLevel::Info && IsAboutTheTrack(m);
    });
    content::CircuitDesign design;
    design.layout.control_points = {{300, 0, 300}, {700, 0, 300}, {700, 0, 700}, {300, 0, 700}};
    design.layout.terrain_resolution = 129;
    design.laps = 0;
    design.checkpoints_per_lap = -4;
    design.start_distance = -30.0f;
    const track_test::LoadedScene loaded("CIRCUITO_RALLYCROSS_0", [&](engine::Scene& scene) {
        content::RaceSceneBuilder::BuildCircuit(scene, design);
    });
    engine::Log::RemoveListener(id);
    EXPECT_EQ(warnings, 1);
    const engine::SceneObject* chain = loaded.Scene().Find("ContenedorPosicionadores_Player");
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->ChildCount(), 1);
    const content::TrackInfo& info = loaded.Info();
    EXPECT_NEAR(info.StartDistance(), info.Road().Length() - 30.0f, 1e-2f);
}

}  // namespace
