#include "content/check/SceneChecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "content/scenes/RaceScenes.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/SceneScript.h"
#include "engine/physics/Collider.h"
#include "tests/game/track/TrackTestSupport.h"

namespace {

using content::SceneChecker;
namespace names = content::track_names;

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

class RaceSceneCheckTest : public ::testing::TestWithParam<content::RaceSceneEntry> {};

TEST_P(RaceSceneCheckTest, TrackHoldsEverythingTheRaceScriptsLookFor) {
    const auto scene = track_test::BuildScene(GetParam());
    const auto missing = SceneChecker::Check(*scene, GetParam().kind, SceneChecker::Group::Track);
    EXPECT_TRUE(missing.empty()) << Lines(missing);
}

TEST_P(RaceSceneCheckTest, RaceScriptsAreAttached) {
    const auto scene = track_test::BuildScene(GetParam());
    if (!scene->Find(names::kTrack)->GetComponent<content::TrackInfo>()->Wired()) {
        GTEST_SKIP() << "the race scripts are not attached to the race scenes yet";
    }
    const auto missing =
        SceneChecker::Check(*scene, GetParam().kind, SceneChecker::Group::RaceScripts);
    EXPECT_TRUE(missing.empty()) << Lines(missing);
}

INSTANTIATE_TEST_SUITE_P(RegisteredRaceScenes, RaceSceneCheckTest,
                         ::testing::ValuesIn(content::RaceScenes()),
                         [](const auto& info) { return info.param.name; });

// Breaking one thing of a good circuit makes the checker name it.
struct Breakage {
    const char* what;
    std::function<void(engine::Scene&)> do_it;
    const char* reported;
};

void PrintTo(const Breakage& breakage, std::ostream* out) {
    *out << breakage.what;
}

class SceneCheckerTest : public ::testing::TestWithParam<Breakage> {};

TEST_P(SceneCheckerTest, NamesWhatIsMissing) {
    auto scene = track_test::BuildScene(track_test::Entry("CIRCUITO_RALLYCROSS_0"));
    GetParam().do_it(*scene);
    const auto missing =
        SceneChecker::Check(*scene, content::RaceSceneKind::Circuit, SceneChecker::Group::Track);
    ASSERT_EQ(missing.size(), 1u) << Lines(missing);
    EXPECT_NE(missing.front().find(GetParam().reported), std::string::npos) << missing.front();
    EXPECT_EQ(missing.front().rfind("CIRCUITO_RALLYCROSS_0: ", 0), 0u) << missing.front();
}

INSTANTIATE_TEST_SUITE_P(
    Breakages, SceneCheckerTest,
    ::testing::Values(
        Breakage{"GridPointRenamed",
                 [](engine::Scene& s) { s.Find("Punto_4")->SetName("Punto_40"); },
                 "object \"Punto_4\""},
        Breakage{"TerrainRetagged",
                 [](engine::Scene& s) { s.Find(names::kTerrain)->SetTag("Untagged"); },
                 "ground tag on \"Terrain\""},
        Breakage{"RoadPieceRetagged",
                 [](engine::Scene& s) { s.Find("Carretera_1")->SetTag("Hierba"); },
                 "surface tag on \"Carretera_1\""},
        Breakage{"SecondCheckpointActive",
                 [](engine::Scene& s) {
                     s.FindIncludingInactive("ContenedorPosicionadores_Player_IA_2")
                         ->Child(1)
                         ->SetActive(true);
                 },
                 "inactive checkpoint 1 in \"ContenedorPosicionadores_Player_IA_2\""},
        Breakage{"FirstCheckpointInactive",
                 [](engine::Scene& s) {
                     s.Find("ContenedorPosicionadores_Player")->Child(0)->SetActive(false);
                 },
                 "active checkpoint 0 in \"ContenedorPosicionadores_Player\""},
        Breakage{"ChainTooShort",
                 [](engine::Scene& s) {
                     engine::SceneObject* chain = s.Find("ContenedorPosicionadores_Player_IA_8");
                     chain->Child(8)->SetParent(nullptr);
                 },
                 "1 more checkpoints in \"ContenedorPosicionadores_Player_IA_8\""},
        Breakage{"CheckpointSolid",
                 [](engine::Scene& s) {
                     s.FindIncludingInactive("ContenedorPosicionadores_Player_IA_0")
                         ->Child(3)
                         ->GetComponent<engine::Collider>()
                         ->SetTrigger(false);
                 },
                 "trigger volume on \"Posicionador_3\""},
        Breakage{"ChainMissing",
                 [](engine::Scene& s) {
                     s.Find("ContenedorPosicionadores_Player_IA_5")->SetName("Otro");
                 },
                 "object \"ContenedorPosicionadores_Player_IA_5\""}),
    [](const auto& info) { return std::string(info.param.what); });

class GameLogic : public engine::SceneScript {};
class Cronometro : public engine::SceneScript {};

TEST(SceneCheckerScriptsTest, ListsEachScriptMissingFromTheRaceController) {
    engine::Scene scene("RALLY_0_ETAPA_1_GRAN_BRETANA");
    scene.BeginBatch();
    engine::SceneObject& logic = scene.CreateObject("GameLogic");
    logic.AddScript<GameLogic>();
    logic.AddScript<Cronometro>();
    scene.EndBatch();
    EXPECT_EQ(SceneChecker::ScriptNames(logic),
              (std::vector<std::string>{"GameLogic", "Cronometro"}));
    const std::string all = Lines(SceneChecker::Check(scene, content::RaceSceneKind::Stage,
                                                      SceneChecker::Group::RaceScripts));
    EXPECT_EQ(all.find("script GameLogic "), std::string::npos) << all;
    EXPECT_EQ(all.find("script Cronometro "), std::string::npos) << all;
    for (const char* expected :
         {"script GUICarrera on \"GameLogic\"", "script GestionarSalida on \"GameLogic\"",
          "script MenuAjustes_Y_Pausa on \"GameLogic\"", "object \"CamaraExterior\"",
          "object \"ObjetoCamaraExterior\"", "object \"Meta\"", "object \"Limitadores\""}) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    }
    // Circuit-only things are not asked of a stage.
    EXPECT_EQ(all.find("ContenedorPosicionadores"), std::string::npos) << all;
}

}  // namespace
