/*
 * Feeds JSON track records to the reader and checks both what it fills in and what it complains
 * about. The first tests compare a stage, a preset and a circuit field by field; a table of
 * records with one fault each then pins the wording and field path of the problem, and that the
 * rest is still read. The game's own records must read cleanly. The last tests write files to a
 * temporary folder and register them as race scenes, to see which scene they replace and that
 * problems reach the log.
 */
#include "content/track/TrackRecordReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/check/SceneChecker.h"
#include "content/scenes/RaceScenes.h"
#include "content/track/DressingLayout.h"
#include "content/track/TrackNames.h"
#include "engine/core/Log.h"
#include "game/names/Nombres.h"
#include "tests/game/track/TrackTestSupport.h"

namespace {

using content::RaceSceneKind;
using content::TrackRecordReader;
namespace names = content::track_names;

// Stands in front of each problem as the file name; the text itself is passed in, so no such file
// has to exist.
constexpr const char* kSource = "designer/test.json";

// A small stage with every field a designer may set.
constexpr const char* kStage = R"({
  "kind": "stage",
  "road": {
    "points": [[100, 100], [500, 120, 3], [900, 200]],
    "width": 9,
    "follow_hills": false,
    "surfaces": [{"from": 0, "surface": "Nieve"}, {"from": 300, "surface": "Asfalto"}],
    "banking": [{"at": 0, "degrees": 0}, {"at": 400, "degrees": -4}],
    "crests": [{"at": 200, "length": 60, "height": 2}],
    "jumps": [{"at": 500, "length": 24, "height": 1}]
  },
  "ground": {"surface": "BaseNieve", "hills": {"amplitude": 5, "wavelength": 300, "seed": 4},
             "resolution": 257, "edge": {"width": 80, "height": 25}},
  "start": 30,
  "finish": 700,
  "boundary_piece": 25,
  "dressing": {"trees": {"combination": 3}, "banner_spacing": 100, "arrow_gap": 9,
               "walls": [{"points": [[50, 50], [60, 50, 1], [60, 60]], "exterior": true}],
               "props": [{"kind": "molino", "distance": 300, "side": -1}]},
  "environment": {"sun_elevation": 20, "fog": [0.5, 0.6, 0.7]}
})";

// Values were chosen to differ from one another where they could be mixed up, and each is looked
// up at the place in the design where the scene build expects it.
TEST(TrackRecordReaderTest, ReadsEveryFieldOfAStage) {
    const auto read = TrackRecordReader::Read(kStage, kSource);
    // The message is evaluated only when the check fails, and then the list has a first element.
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    const content::StageDesign& stage = read.record.stage;
    EXPECT_EQ(read.record.kind, RaceSceneKind::Stage);
    ASSERT_EQ(stage.layout.control_points.size(), 3u);
    // A point is written [x, z, rise] but stored as x, y, z, so [500, 120, 3] becomes (500, 3,
    // 120).
    EXPECT_EQ(stage.layout.control_points[1], engine::Vec3(500, 3, 120));
    EXPECT_FLOAT_EQ(stage.layout.width, 9.0f);
    EXPECT_FALSE(stage.layout.follow_hills);
    // Not a field of the record: it follows from the kind, and a stage is an open line.
    EXPECT_FALSE(stage.layout.closed);
    ASSERT_EQ(stage.layout.stretches.size(), 2u);
    EXPECT_EQ(stage.layout.stretches[1].tag, rally::nombres::kAsfalto);
    EXPECT_FLOAT_EQ(stage.layout.stretches[1].start, 300.0f);
    ASSERT_EQ(stage.layout.banking.size(), 2u);
    EXPECT_FLOAT_EQ(stage.layout.banking[1].degrees, -4.0f);
    ASSERT_EQ(stage.layout.crests.size(), 1u);
    EXPECT_FLOAT_EQ(stage.layout.crests[0].height, 2.0f);
    ASSERT_EQ(stage.layout.jumps.size(), 1u);
    EXPECT_FLOAT_EQ(stage.layout.jumps[0].length, 24.0f);
    EXPECT_EQ(stage.layout.ground_tag, rally::nombres::kBaseNieve);
    EXPECT_EQ(stage.layout.hills.seed, 4u);
    EXPECT_EQ(stage.layout.terrain_resolution, 257);
    EXPECT_FLOAT_EQ(stage.layout.edge.width, 80.0f);
    EXPECT_FLOAT_EQ(stage.layout.edge.height, 25.0f);
    EXPECT_FLOAT_EQ(stage.start_distance, 30.0f);
    EXPECT_EQ(stage.finish_distance, 700.0f);
    EXPECT_FLOAT_EQ(stage.boundary_piece, 25.0f);
    const content::DressingLayout& dressing = stage.layout.dressing;
    EXPECT_EQ(dressing.trees.combination, 3);
    EXPECT_FLOAT_EQ(dressing.banner_spacing, 100.0f);
    EXPECT_FLOAT_EQ(dressing.arrow_gap, 9.0f);
    ASSERT_EQ(dressing.walls.size(), 1u);
    EXPECT_TRUE(dressing.walls[0].exterior);
    // Wall points swap their last two numbers in the same way as road points: [60, 50, 1] becomes
    // (60, 1, 50).
    EXPECT_EQ(dressing.walls[0].points[1], engine::Vec3(60, 1, 50));
    ASSERT_EQ(dressing.props.size(), 1u);
    EXPECT_FLOAT_EQ(dressing.props[0].place.side, -1.0f);
    EXPECT_FLOAT_EQ(dressing.environment.sun_elevation, 20.0f);
    EXPECT_FLOAT_EQ(dressing.environment.fog.g, 0.6f);
}

// What a record leaves out of its dressing comes from the preset of the scene's country.
TEST(TrackRecordReaderTest, DressingStartsFromTheCountrysPreset) {
    constexpr const char* kScene = "RALLY_7_ETAPA_1_SUECIA";
    const content::DressingLayout preset = content::DressingForScene(kScene);
    const auto read = TrackRecordReader::Read(
        R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]]},
            "environment": {"sun_intensity": 0.5}})",
        kSource, kScene);
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    const content::DressingLayout& dressing = read.record.stage.layout.dressing;
    // The record sets one value inside the environment. The fog checked below must still be the
    // preset's, so objects are merged field by field and not replaced whole.
    EXPECT_FLOAT_EQ(dressing.environment.sun_intensity, 0.5f);
    EXPECT_EQ(dressing.terrain.ground, preset.terrain.ground);
    EXPECT_EQ(dressing.environment.fog.r, preset.environment.fog.r);
    EXPECT_EQ(dressing.walls.size(), preset.walls.size());
}

// The same reader fills `circuit` instead of `stage` when the kind says so, and closes the line
// although the record does not repeat its first point. The grid place of 9 is the highest the
// reader accepts.
TEST(TrackRecordReaderTest, ReadsACircuitClosedWithItsLapsAndRoute) {
    const auto read = TrackRecordReader::Read(R"({"kind": "circuit",
        "road": {"points": [[300, 300], [700, 300], [700, 700], [300, 700]]},
        "start": 120, "laps": 2, "checkpoints_per_lap": 4, "checkpoint_reach": 12,
        "grid_place": 9, "route": {"spacing": 30, "braking_turn": 40, "look_ahead": 90, "target_reach": 40,
                  "max_shift": 6, "tightest_lanes": 0.5}})",
                                              kSource);
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    const content::CircuitDesign& circuit = read.record.circuit;
    EXPECT_EQ(read.record.kind, RaceSceneKind::Circuit);
    EXPECT_TRUE(circuit.layout.closed);
    EXPECT_EQ(circuit.laps, 2);
    EXPECT_EQ(circuit.checkpoints_per_lap, 4);
    EXPECT_FLOAT_EQ(circuit.checkpoint_reach, 12.0f);
    EXPECT_EQ(circuit.grid_place, 9);
    EXPECT_FLOAT_EQ(circuit.start_distance, 120.0f);
    EXPECT_FLOAT_EQ(circuit.route.spacing, 30.0f);
    EXPECT_FLOAT_EQ(circuit.route.braking_turn, 40.0f);
    EXPECT_FLOAT_EQ(circuit.route.look_ahead, 90.0f);
    EXPECT_FLOAT_EQ(circuit.route.target_reach, 40.0f);
    EXPECT_FLOAT_EQ(circuit.route.max_shift, 6.0f);
    EXPECT_FLOAT_EQ(circuit.route.tightest_lanes, 0.5f);
}

// A record with a single fault in it and the words expected for it.
struct BadField {
    const char* what;
    const char* text;
    // The start of the one problem line, after the record's name.
    const char* reported;
};

void PrintTo(const BadField& bad, std::ostream* out) {
    *out << bad.what;
}

class TrackRecordBadFieldTest : public ::testing::TestWithParam<BadField> {};

// One bad field is one problem naming the record and the field; the rest of the record is read.
TEST_P(TrackRecordBadFieldTest, NamesTheFileAndTheFieldAndReadsTheRest) {
    const auto read = TrackRecordReader::Read(GetParam().text, kSource);
    // One fault, one line. A second would mean the reader stumbled on after the first; stopping
    // here also protects front() below.
    ASSERT_EQ(read.problems.size(), 1u);
    // Compares the beginning alone, so a case may leave off the end of a long message, such as the
    // list of grounds that can be chosen.
    EXPECT_EQ(read.problems.front().rfind(std::string(kSource) + ": " + GetParam().reported, 0), 0u)
        << read.problems.front();
    // Two is the least that holds in all cases: the records with one bad point list three, and
    // dropping the bad one leaves two.
    EXPECT_GE(read.record.Layout().control_points.size(), 2u) << "the good points are kept";
}

// Each row breaks one rule in an otherwise good record: wrong type, out of range, missing,
// misspelt, or a field of the other kind. Indices in the paths count from 0, so road.points[1][0]
// is the first number of the second point. Out of range is told apart from wrong type by the range
// in the message.
INSTANTIATE_TEST_SUITE_P(
    Fields, TrackRecordBadFieldTest,
    ::testing::Values(
        BadField{"WidthNotANumber",
                 R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]],
                     "width": "wide"}})",
                 "road.width: expected a number"},
        BadField{"WidthOutOfRange",
                 R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]],
                     "width": 90}})",
                 "road.width: expected a number from 2 to 40"},
        BadField{"PointOffTheTerrain",
                 R"({"kind": "stage", "road": {"points": [[100, 100], [5, 500], [900, 100]]}})",
                 "road.points[1][0]: expected a number from 10 to 990"},
        BadField{"PointWithOneNumber",
                 R"({"kind": "stage", "road": {"points": [[100, 100], [500], [900, 100]]}})",
                 "road.points[1]: expected [x, z] or [x, z, rise]"},
        BadField{"UnknownSurface",
                 R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]],
                     "surfaces": [{"from": 0, "surface": "Barro"}]}})",
                 "road.surfaces[0].surface: expected one of \"Asfalto\", \"Tierra\", \"Nieve\""},
        BadField{"MisspeltField",
                 R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]],
                     "widht": 9}})",
                 "road.widht: unknown field"},
        BadField{"JumpWithoutHeight",
                 R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]],
                     "jumps": [{"at": 300, "length": 20}]}})",
                 "road.jumps[0].height: missing"},
        BadField{"UnknownGround",
                 R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]]},
                     "ground": {"surface": "Hierba"}})",
                 "ground.surface: expected one of"},
        BadField{"LapsOnAStage",
                 R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]]}, "laps": 3})",
                 "laps: a field of circuits"},
        BadField{"FractionOfALap",
                 R"({"kind": "circuit", "road": {"points": [[300, 300], [700, 300],
                     [500, 700]]}, "laps": 2.5})",
                 "laps: expected a whole number"},
        BadField{"GridPlaceBeyondTheBack",
                 R"({"kind": "circuit", "road": {"points": [[300, 300], [700, 300],
                     [500, 700]]}, "grid_place": 10})",
                 "grid_place: expected a number from 0 to 9"},
        BadField{"RouteLanesWiderThanUsual",
                 R"({"kind": "circuit", "road": {"points": [[300, 300], [700, 300],
                     [500, 700]]}, "route": {"tightest_lanes": 2}})",
                 "route.tightest_lanes: expected a number from 0 to 1"},
        BadField{"TreeMixOutOfRange",
                 R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]]},
                     "dressing": {"trees": {"combination": 9}}})",
                 "dressing.trees.combination: expected a number from 0 to 6"},
        BadField{"WallWithOnePoint",
                 R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]]},
                     "dressing": {"walls": [{"points": [[100, 120]]}]}})",
                 "dressing.walls[0].points: a wall needs two points or more"},
        BadField{"FogNotAColour",
                 R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]]},
                     "environment": {"fog": "grey"}})",
                 "environment.fog: expected [r, g, b] or [r, g, b, a]"},
        BadField{"UnknownKind",
                 R"({"kind": "rally", "road": {"points": [[100, 100], [900, 100]]}})",
                 "kind: expected one of \"stage\", \"circuit\""}),
    [](const auto& info) { return std::string(info.param.what); });

// Lines and columns count from 1. On the third line two spaces, "road", the colon, a space and the
// brace take columns 1 to 11, so the stray comma is at column 12. The line also names the field
// being read when the text broke off.
TEST(TrackRecordReaderTest, TextThatIsNotJsonSaysWhere) {
    const auto read =
        TrackRecordReader::Read("{\n  \"kind\": \"stage\",\n  \"road\": {,\n}", kSource);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems.front(),
              std::string(kSource) + ": road: not JSON at line 3, column 12");
    // Broken text gives no partial road, unlike a bad field, which costs that field alone.
    EXPECT_TRUE(read.record.Layout().control_points.empty());
}

// A missing file comes back as an ordinary result with one problem, so callers need no separate
// path for it. The path must be in the line, as there is no field to name.
TEST(TrackRecordReaderTest, AFileThatCannotBeReadIsOneProblem) {
    const auto read = TrackRecordReader::ReadFile("/nonexistent/track.json");
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems.front().find("/nonexistent/track.json"), std::string::npos);
}

// The game's own records read cleanly, each of the kind the calendar gives its scene.
TEST(TrackRecordReaderTest, EveryRecordOfTheGameReadsWithoutAProblem) {
    // Fixes the number of scenes first; with an empty list the loop below would pass without
    // checking a thing.
    ASSERT_EQ(content::RaceScenes().size(), 35u);
    for (const content::RaceSceneEntry& entry : content::RaceScenes()) {
        const auto read = content::ReadRaceSceneRecord(entry.name);
        EXPECT_TRUE(read.problems.empty()) << read.problems.front();
        // The kind is stored twice, in the record and in the calendar, and the two have to agree.
        EXPECT_EQ(read.record.kind, entry.kind) << entry.name;
    }
}

// A designer's record from any path replaces the scene it is named after or the first scene of
// its kind; a damaged one still makes a race scene, and its problems are in the log.
class TrackFileTest : public ::testing::Test {
  protected:
    // Runs after each test, also after a failed one. Removing a folder that was never made is no
    // error, and the listener must go before the fixture it points to.
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        engine::Log::RemoveListener(listener_);
    }
    // Makes the folder on first use. The stream is a temporary, closed at the end of its
    // statement, so the text is on disk before the path is returned. Writing the same name again
    // replaces the old text.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir_);
        const auto path = dir_ / name;
        std::ofstream(path) << text;
        return path;
    }
    // The test's name is part of the folder's, so tests of this fixture running side by side do
    // not delete each other's files.
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() /
        ("rally_track_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Declared before `listener_` on purpose: members are made in this order, so the list exists
    // before the first line can arrive.
    std::vector<std::string> errors_;
    // Keeps errors alone; warnings and notes from loading a scene are not what these tests look
    // for.
    int listener_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& m) {
        if (level == engine::LogLevel::Error) {
            errors_.push_back(m);
        }
    });
};

TEST_F(TrackFileTest, ReplacesTheSceneItIsNamedAfterOrTheFirstOfItsKind) {
    struct Case {
        const char* file;
        const char* text;
        const char* replaced;
    };
    // The three rules in turn: a stage named after a stage scene replaces that one; a stage with
    // an unknown name takes the first stage; a circuit named after a stage scene is not put there,
    // as the kinds differ, and takes the first circuit.
    const Case cases[] = {
        {"RALLY_3_ETAPA_1_NUEVA_ZELANDA.json", kStage, "RALLY_3_ETAPA_1_NUEVA_ZELANDA"},
        {"my_stage.json", kStage, "RALLY_0_ETAPA_1_GRAN_BRETANA"},
        {"RALLY_3_ETAPA_1_NUEVA_ZELANDA.json",
         R"({"kind": "circuit", "road": {"points": [[300, 300], [700, 300], [500, 700]]}})",
         "CIRCUITO_RALLYCROSS_0"},
    };
    for (const Case& c : cases) {
        // A new runtime for each case, so a scene replaced by one case cannot affect the next.
        engine::Runtime runtime;
        // The game's scenes have to be registered first, for the track file to have something to
        // replace.
        content::RegisterContent(runtime);
        EXPECT_EQ(content::RegisterTrackFile(runtime.GetLoader(), Write(c.file, c.text)),
                  c.replaced)
            << c.file;
    }
}

TEST_F(TrackFileTest, DamagedRecordStillMakesARaceSceneAndLogsItsProblems) {
    // The kind is good and the points are not a list, so the reader knows it is a circuit but has
    // no road from the record.
    const auto path = Write("broken.json", R"({"kind": "circuit", "road": {"points": "round"}})");
    std::string scene_name;
    // Loaded for its runtime and the scene access it gives; the scene built here stays empty and
    // the real one is registered and loaded next.
    const track_test::LoadedScene loaded("unused", [&](engine::Scene&) {});
    scene_name = content::RegisterTrackFile(loaded.Runtime().GetLoader(), path);
    loaded.Runtime().GetLoader().Load(scene_name);
    loaded.Runtime().Frame(0.02f);
    // The file name matches no scene, so the kind decides, and that survived the damage.
    EXPECT_EQ(loaded.Runtime().GetLoader().ActiveSceneName(), "CIRCUITO_RALLYCROSS_0");
    // The track checks still have to find nothing amiss, although the record gave no points to
    // build the road from.
    EXPECT_TRUE(content::SceneChecker::Check(loaded.Scene(), RaceSceneKind::Circuit,
                                             content::SceneChecker::Group::Track)
                    .empty());
    // Here the problems start with the full path of the file, not a record name, so a designer can
    // tell which file to open.
    const std::string expected = path.string() + ": road.points: expected a list";
    // Searches all the errors for the text anywhere in a line, so other errors and anything the
    // log puts around it do not matter.
    EXPECT_NE(std::find_if(errors_.begin(), errors_.end(),
                           [&](const std::string& e) { return e.find(expected) != e.npos; }),
              errors_.end())
        << expected;
}

}  // namespace
