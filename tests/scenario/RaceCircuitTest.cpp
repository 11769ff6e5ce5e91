#include "game/names/Nombres.h"
#include "tests/scenario/RaceScenario.h"

namespace race_scenario {
namespace {

class RaceCircuitTest : public RaceScenario {
  protected:
    engine::SceneObject& Computer(int i) {
        return *runtime.ActiveScene().FindWithTag("Player_IA_" + std::to_string(i));
    }
    int Counter(int index) { return rally::GameLogic::array_variables_contador[index]; }
    engine::SceneObject& Checkpoint(const std::string& tag, int k) {
        return *runtime.ActiveScene()
                    .FindIncludingInactive(content::track_names::kChainPrefix + tag)
                    ->Child(k);
    }
    // What the race logic shows in the frame after the player's counter reached each value.
    struct Seen {
        int position = -1;
        int lap = -1;
    };
    std::array<Seen, 10> seen{};
    void Step() {
        host.Step();
        Seen& entry = seen[static_cast<size_t>(Counter(0))];
        if (entry.position < 0) {
            entry = {race.game_logic->GetPosicion(), race.game_logic->GetLap()};
        }
    }
};

TEST_F(RaceCircuitTest, PositionAndLapFollowTheCheckpointsAndTheNinthEndsTheRace) {
    LoadCircuit();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(race.game_logic->GetPosicion(), 5);
    ASSERT_TRUE(RunUntil([this] { return Released(); }, 12.0f));
    // Car 0 is faster than the player; car 1 drives level with the player, so it reaches every
    // checkpoint in the same physics step and counts as ahead; the others are slower.
    Driver(*player).velocidad = 20.0f;
    Driver(Computer(0)).velocidad = 25.0f;
    Driver(Computer(1)).velocidad = 20.0f;
    for (int i = 2; i < 9; ++i) {
        Driver(Computer(i)).velocidad = 15.0f;
    }

    ASSERT_TRUE(RunUntil([this] { return Counter(0) == 1; }, 2.0f));
    EXPECT_FALSE(Checkpoint("Player", 0).ActiveSelf());
    EXPECT_TRUE(Checkpoint("Player", 1).ActiveSelf());
    EXPECT_FALSE(Checkpoint("Player", 2).ActiveSelf());
    EXPECT_TRUE(Checkpoint("Player_IA_5", 0).ActiveSelf()) << "other chains are unaffected";
    EXPECT_EQ(Counter(6), 0) << "a computer car in the player's checkpoint counts nothing";

    // Car 2 speeds up after the player's fourth checkpoint and passes the player before the
    // fifth: the position changes only when the player reaches the fifth.
    while (Counter(0) < 4) {
        Step();
    }
    Driver(Computer(2)).velocidad = 60.0f;
    while (Counter(3) < 5) {
        Step();
    }
    ASSERT_EQ(Counter(0), 4) << "car 2 is through before the player's fifth checkpoint";
    Step();
    EXPECT_EQ(race.game_logic->GetPosicion(), 2);
    for (int frame = 0; frame < 500 && !race.game_logic->GetFinalCarrera(); ++frame) {
        Step();
    }
    ASSERT_TRUE(race.game_logic->GetFinalCarrera());
    const float crono = race.cronometro->TiempoCronoNumerico();

    for (int count = 1; count < 9; ++count) {
        SCOPED_TRACE(count);
        EXPECT_EQ(seen[count].position, count < 5 ? 2 : 3);
        EXPECT_EQ(seen[count].lap, count <= 2 ? 1 : count <= 5 ? 2 : 3);
    }
    EXPECT_EQ(Counter(0), 9);
    EXPECT_EQ(rally::VariablesGlobales::posicion_player_rally_cross, 3);
    EXPECT_EQ(race.gui->texto_mensaje_final->GetText(), "4º");
    EXPECT_FLOAT_EQ(rally::VariablesGlobales::tiempo_rally, crono);
    EXPECT_NEAR(crono, 178.0f / 20.0f, 0.1f);
    EXPECT_FALSE(race.gui->minimap_rallycross->ActiveSelf());

    // The field drives on; the result no longer moves.
    RunFor(3.0f);
    EXPECT_EQ(rally::VariablesGlobales::posicion_player_rally_cross, 3);
    ASSERT_TRUE(RunUntil([this] { return !result_scene.empty(); }, 10.0f));
    EXPECT_EQ(result_scene, rally::nombres::kEscenaResultadoRallyCross);
}

TEST_F(RaceCircuitTest, HudShowsLapAndPositionFromTheRaceLogic) {
    LoadCircuit();
    RunFor(0.2f);
    EXPECT_EQ(race.gui->hud_lap->GetText(), "1/3");
    EXPECT_EQ(race.gui->hud_posicion->GetText(), "6/10")
        << "fifth place before the first checkpoint";
    ASSERT_TRUE(RunUntil([this] { return Released(); }, 12.0f));
    Driver(*player).velocidad = 20.0f;
    Driver(Computer(0)).velocidad = 30.0f;
    Driver(Computer(1)).velocidad = 30.0f;
    ASSERT_TRUE(RunUntil([this] { return Counter(0) == 1; }, 2.0f));
    RunFor(0.2f);
    EXPECT_EQ(race.gui->hud_posicion->GetText(), "3/10");
    EXPECT_TRUE(race.gui->objeto_lap->ActiveSelf());
}

TEST_F(RaceCircuitTest, BoundaryVolumePutsThePlayerBackButLetsComputerCarsThrough) {
    LoadCircuit();
    ASSERT_TRUE(RunUntil([this] { return Released(); }, 12.0f));
    const engine::Vec3 start = player->Position();
    Driver(*player).direccion = {1.0f, 0.0f, 0.0f};
    Driver(*player).velocidad = 10.0f;
    engine::SceneObject& computer = Computer(0);
    computer.SetPosition({15.0f, 0.5f, 40.0f});
    Driver(computer).direccion = {1.0f, 0.0f, 0.0f};
    Driver(computer).velocidad = 10.0f;
    // The boundary starts at x = 20: the player's side reaches it after 19 m, 1.9 s, and the
    // car starts again from where it began.
    float furthest = 0.0f;
    for (int frame = 0; frame < 110; ++frame) {
        host.Step();
        furthest = std::max(furthest, player->Position().x);
    }
    EXPECT_GT(furthest, 18.0f);
    EXPECT_LT(furthest, 20.5f);
    EXPECT_LT(player->Position().x, start.x + 6.0f) << "back at the start 0.3 s ago";
    EXPECT_GT(computer.Position().x, 35.0f) << "the computer car drives on";
}

}  // namespace
}  // namespace race_scenario
