/*
 * Tests the checker that lists what a race scene lacks, and uses it to verify the game's own race
 * scenes. The scenes come from the loader's registered names, and each is loaded and checked for
 * one group of requirements at a time. An empty list means nothing is missing; otherwise each
 * message starts with the scene's name. The checker itself is tested by breaking a good circuit in
 * one way per case, and by giving it a nearly empty stage.
 */
#include "content/check/SceneChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "content/Content.h"
#include "content/scenes/RaceScenes.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneScript.h"
#include "engine/physics/Collider.h"
#include "game/names/Nombres.h"
#include "tests/game/track/TrackTestSupport.h"

namespace {

using content::SceneChecker;
namespace names = content::track_names;

// Puts each message on its own line, so a failed assertion shows the whole list.
std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

// Every race scene the game registers, by the names of the calendar and the circuits.
std::vector<std::pair<std::string, content::RaceSceneKind>> RegisteredRaceScenes() {
    // Registering the content is enough to read the names; no scene is loaded here.
    engine::Runtime runtime;
    content::RegisterContent(runtime);
    std::vector<std::pair<std::string, content::RaceSceneKind>> found;
    for (const std::string& name : runtime.GetLoader().SceneNames()) {
        // Names that are not race scenes, such as menus, give no kind and are left out.
        if (const auto kind = content::RaceSceneKindOf(name)) {
            found.emplace_back(name, *kind);
        }
    }
    return found;
}

// Works in both directions: each registered race scene must pass the check, and each entry of the
// race scene table must be registered.
TEST(RaceSceneCheckTest, TrackOfEveryRegisteredRaceSceneHoldsWhatTheRaceScriptsLookFor) {
    const auto scenes = RegisteredRaceScenes();
    for (const auto& [name, kind] : scenes) {
        const track_test::LoadedScene loaded(name);
        const auto missing = SceneChecker::Check(loaded.Scene(), kind, SceneChecker::Group::Track);
        EXPECT_TRUE(missing.empty()) << Lines(missing);
    }
    // The loop above cannot notice a scene that was never registered, since it only walks the
    // registered ones.
    for (const content::RaceSceneEntry& entry : content::RaceScenes()) {
        EXPECT_NE(std::find_if(scenes.begin(), scenes.end(),
                               [&](const auto& s) { return s.first == entry.name; }),
                  scenes.end())
            << entry.name;
    }
}

TEST(RaceSceneCheckTest, RaceScriptsOfEveryWiredRaceSceneAreAttached) {
    const auto scenes = RegisteredRaceScenes();
    // With no scenes the loop would check nothing and the test would pass.
    ASSERT_FALSE(scenes.empty());
    std::vector<std::string> unwired;
    for (const auto& [name, kind] : scenes) {
        const track_test::LoadedScene loaded(name);
        // Unwired scenes are collected and skipped, so they appear as one list at the end instead
        // of as a missing script each.
        if (!loaded.Info().Wired()) {
            unwired.push_back(name);
            continue;
        }
        const auto missing =
            SceneChecker::Check(loaded.Scene(), kind, SceneChecker::Group::RaceScripts);
        EXPECT_TRUE(missing.empty()) << Lines(missing);
    }
    EXPECT_TRUE(unwired.empty()) << "not wired:\n" << Lines(unwired);
}

// Circuit numbers run from 0 to 10, so 11 has no kind although its name has the right form.
TEST(RaceSceneCheckTest, KindsFollowTheCalendarAndTheCircuitNames) {
    using content::RaceSceneKind;
    EXPECT_EQ(content::RaceSceneKindOf("RALLY_0_ETAPA_1_GRAN_BRETANA"), RaceSceneKind::Stage);
    EXPECT_EQ(content::RaceSceneKindOf("RALLY_11_ETAPA_2_MARRUECOS"), RaceSceneKind::Stage);
    EXPECT_EQ(content::RaceSceneKindOf("CIRCUITO_RALLYCROSS_0"), RaceSceneKind::Circuit);
    EXPECT_EQ(content::RaceSceneKindOf("CIRCUITO_RALLYCROSS_10"), RaceSceneKind::Circuit);
    EXPECT_EQ(content::RaceSceneKindOf("CIRCUITO_RALLYCROSS_11"), std::nullopt);
    EXPECT_EQ(content::RaceSceneKindOf("ESCENA_INTERMEDIA_INTERSTICIAL"), std::nullopt);
    EXPECT_EQ(content::RaceSceneKindOf("MENU_PRINCIPAL"), std::nullopt);
}

// Breaking one thing of a good circuit makes the checker name it.
struct Breakage {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    std::function<void(engine::Scene&)> do_it;
    // A part of the expected message, without the scene name that precedes it.
    const char* reported;
};

// Prints the case by name, as the function it holds has no readable form.
void PrintTo(const Breakage& breakage, std::ostream* out) {
    *out << breakage.what;
}

class SceneCheckerTest : public ::testing::TestWithParam<Breakage> {};

// Each case loads its own copy of the circuit, so one breakage cannot leak into the next.
TEST_P(SceneCheckerTest, NamesWhatIsMissing) {
    const track_test::LoadedScene loaded("CIRCUITO_RALLYCROSS_0");
    GetParam().do_it(loaded.Scene());
    const auto missing = SceneChecker::Check(loaded.Scene(), content::RaceSceneKind::Circuit,
                                             SceneChecker::Group::Track);
    // One fault must give exactly one message, with no follow-on reports. It is an ASSERT because
    // front() below needs a non-empty list.
    ASSERT_EQ(missing.size(), 1u) << Lines(missing);
    EXPECT_NE(missing.front().find(GetParam().reported), std::string::npos) << missing.front();
    // rfind with position 0 matches only at the very start, so this checks the prefix.
    EXPECT_EQ(missing.front().rfind("CIRCUITO_RALLYCROSS_0: ", 0), 0u) << missing.front();
}

// Each entry holds a case name, the change made to the scene and the text that must be reported.
// Punto_40 still begins with Punto_4, so the first case also shows that names are compared whole.
INSTANTIATE_TEST_SUITE_P(
    Breakages, SceneCheckerTest,
    ::testing::Values(
        Breakage{"GridPointRenamed",
                 [](engine::Scene& s) { s.Find("Punto_4")->SetName("Punto_40"); },
                 "object \"Punto_4\""},
        Breakage{"TerrainRetagged",
                 [](engine::Scene& s) { s.Find(rally::nombres::kTerreno)->SetTag("Untagged"); },
                 "ground tag on \"Terrain\""},
        Breakage{"RoadPieceRetagged",
                 [](engine::Scene& s) { s.Find("Carretera_1")->SetTag("Hierba"); },
                 "surface tag on \"Carretera_1\""},
        Breakage{"SecondCheckpointActive",
                 [](engine::Scene& s) {
                     // Only checkpoint 0 of a chain may start active, so switching on the second
                     // one is a fault.
                     s.FindIncludingInactive("ContenedorPosicionadores_Player_IA_2")
                         ->Child(1)
                         ->SetActive(true);
                 },
                 "inactive checkpoint 1 in \"ContenedorPosicionadores_Player_IA_2\""},
        Breakage{"FirstCheckpointInactive",
                 [](engine::Scene& s) {
                     // The opposite fault: without an active first checkpoint the chain has
                     // nowhere to begin.
                     s.Find("ContenedorPosicionadores_Player")->Child(0)->SetActive(false);
                 },
                 "active checkpoint 0 in \"ContenedorPosicionadores_Player\""},
        Breakage{"ChainTooShort",
                 [](engine::Scene& s) {
                     // Detaching the ninth checkpoint leaves 8 of the 9 required, hence "1 more"
                     // in the message. The object stays in the scene, so the count must come from
                     // the chain's children.
                     engine::SceneObject* chain = s.Find("ContenedorPosicionadores_Player_IA_8");
                     chain->Child(8)->SetParent(nullptr);
                 },
                 "1 more checkpoints in \"ContenedorPosicionadores_Player_IA_8\""},
        Breakage{"CheckpointSolid",
                 [](engine::Scene& s) {
                     // Checkpoint 3 is inactive at the start, so the checker has to look at the
                     // colliders of inactive checkpoints too.
                     s.FindIncludingInactive("ContenedorPosicionadores_Player_IA_0")
                         ->Child(3)
                         ->GetComponent<engine::Collider>()
                         ->SetTrigger(false);
                 },
                 "trigger volume on \"Posicionador_3\""},
        Breakage{"ChainMissing",
                 [](engine::Scene& s) {
                     // A missing chain is reported once, not again for each of its checkpoints.
                     s.Find("ContenedorPosicionadores_Player_IA_5")->SetName("Otro");
                 },
                 "object \"ContenedorPosicionadores_Player_IA_5\""}),
    [](const auto& info) { return std::string(info.param.what); });

// Empty scripts that satisfy the checker by class name alone, so renaming them would break the
// test below.
class GameLogic : public engine::SceneScript {};
class Cronometro : public engine::SceneScript {};

// Starts from a stage holding only a controller with two scripts, so whatever else the group
// requires must be reported.
TEST(SceneCheckerScriptsTest, ListsEachScriptMissingFromTheRaceController) {
    engine::Scene scene("RALLY_0_ETAPA_1_GRAN_BRETANA");
    scene.BeginBatch();
    engine::SceneObject& logic = scene.CreateObject("GameLogic");
    logic.AddScript<GameLogic>();
    logic.AddScript<Cronometro>();
    scene.EndBatch();
    // Names come without their namespace and in the order the scripts were added.
    EXPECT_EQ(SceneChecker::ScriptNames(logic),
              (std::vector<std::string>{"GameLogic", "Cronometro"}));
    const std::string all = Lines(SceneChecker::Check(scene, content::RaceSceneKind::Stage,
                                                      SceneChecker::Group::RaceScripts));
    // The trailing space ends the script's name, so a longer name with the same beginning would
    // not match.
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
    // The camera rig's script is a group of its own.
    EXPECT_EQ(all.find("ControlCamaraAcelerometro"), std::string::npos) << all;
    // Adds the camera object without its script, so that only the script can be missing.
    scene.BeginBatch();
    scene.CreateObject("ObjetoCamaraExterior");
    scene.EndBatch();
    // Compares the whole list, which fixes the exact wording and shows that this group asks for
    // nothing else here.
    EXPECT_EQ(
        SceneChecker::Check(scene, content::RaceSceneKind::Stage, SceneChecker::Group::CameraViews),
        (std::vector<std::string>{"RALLY_0_ETAPA_1_GRAN_BRETANA: script "
                                  "ControlCamaraAcelerometro on \"ObjetoCamaraExterior\""}));
}

}  // namespace
