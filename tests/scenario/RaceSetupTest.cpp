/*
 * Checks what race setup leaves behind after a load: where the cars stand, their torque, drag
 * divisor and lane, and the game mode. The selected category, car and upgrade levels live in
 * static state, so a test sets them before loading; the selected car also decides the name under
 * which the player's template is registered. Results are then read from the scene, from the wired
 * race objects or from the log. The tables for grid models and drag divisors call
 * ConfiguradorPartida directly and load no scene.
 */
#include <cmath>

#include "content/cars/CochesPlayer.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "tests/scenario/RaceScenario.h"

namespace race_scenario {
namespace {

using RaceSetupTest = RaceScenario;

TEST_F(RaceSetupTest, StagePlacesThePlayersCarOnTheGroundWithTheChosenCarsTuning) {
    rally::VariablesGlobales::categoria_seleccionada = rally::Categoria::A3;
    rally::VariablesGlobales::coche_seleccionado = 2;
    // Upgrade levels 4 and 2: half their sum, 3, on top of the category's 240.
    rally::VariablesGlobalesCoches::array_coches[2].SetNivelMejoraCoche(0, 4);
    rally::VariablesGlobalesCoches::array_coches[2].SetNivelMejoraCoche(3, 2);
    LoadStage();

    ASSERT_NE(player, nullptr);
    // The floor's top is at y = 0 and the box car is 1 m tall, so its centre rests at 0.5, down
    // from the start point's 5.
    EXPECT_NEAR(player->Position().y, 0.5f, 0.05f) << "start point dropped onto the ground";
    const auto* control = player->GetComponent<rally::ControlCochePlayer>();
    EXPECT_EQ(control->engine_torque, 2000);
    EXPECT_EQ(control->divisor_drag, 243);
    // LoadStage registers the computer cars' templates too, so their absence here comes from the
    // stage and not from a missing template.
    EXPECT_EQ(runtime.ActiveScene().FindWithTag("Player_IA_0"), nullptr);
    // The computer drivers' times were drawn, so the HUD shows a real time to beat.
    EXPECT_NE(race.gui->tiempo_mensaje_inicial->GetText(), "00:00:00");
    EXPECT_EQ(race.gui->array_nombres_pilotos_ia[0]->GetText().empty(), false);
}

TEST_F(RaceSetupTest, CircuitGridGetsModelsLanesAndFallingDragDivisors) {
    rally::VariablesGlobales::categoria_seleccionada = rally::Categoria::A3;
    rally::VariablesGlobales::coche_seleccionado = 2;
    // One upgrade at level 7 adds 3, half of it rounded down, which makes the player's divisor 240
    // + 3 = 243, the value the grid counts down from.
    rally::VariablesGlobalesCoches::array_coches[2].SetNivelMejoraCoche(1, 7);
    LoadCircuit();

    const std::array<int, 9> lanes = {1, 0, 2, 1, 2, 2, 1, 0, 2};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject* car =
            runtime.ActiveScene().FindWithTag("Player_IA_" + std::to_string(i));
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->Name(), "PlayerIA");
        const auto* ia = car->GetComponent<rally::ControlCocheIA>();
        EXPECT_EQ(ia->engine_torque, 2000);
        EXPECT_EQ(ia->carril, lanes[i]);
        // Each place further back loses 10: the first car gets 243, the last 243 - 80 = 163.
        EXPECT_FLOAT_EQ(ia->divisor_drag, 243.0f - 10.0f * static_cast<float>(i));
        const engine::SceneObject* point = runtime.ActiveScene().Find("Punto_" + std::to_string(i));
        EXPECT_NEAR(car->Position().x, point->Position().x, 1e-3f);
        // The grid points are created at y = 5, so this shows that setup lowers the point itself
        // and not just the car placed on it.
        EXPECT_NEAR(point->Position().y, 0.5f, 0.01f);
    }
}

TEST_F(RaceSetupTest, GridModelsPerCategory) {
    struct Row {
        rally::Categoria categoria;
        std::array<int, 9> models;
    };
    const Row rows[] = {{rally::Categoria::A1, {4, 5, 6, 3, 1, 5, 5, 6, 3}},
                        {rally::Categoria::A2, {0, 1, 4, 5, 4, 5, 0, 1, 3}},
                        {rally::Categoria::A3, {0, 1, 2, 3, 0, 1, 2, 3, 0}}};
    for (const Row& row : rows) {
        rally::VariablesGlobales::categoria_seleccionada = row.categoria;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(rally::ConfiguradorPartida::GetIndiceCocheCategoria(i), row.models[i])
                << rally::TextoCategoria(row.categoria) << " position " << i;
        }
        // Positions outside 0 to 8 give model 0. The A1 row tells this apart from clamping to the
        // nearest end, since its ends are models 4 and 3.
        EXPECT_EQ(rally::ConfiguradorPartida::GetIndiceCocheCategoria(9), 0);
        EXPECT_EQ(rally::ConfiguradorPartida::GetIndiceCocheCategoria(-1), 0);
    }
}

TEST_F(RaceSetupTest, DragDivisorIsTheCategoryBasePlusTheUpgrades) {
    struct Row {
        rally::Categoria categoria;
        int car;
        std::array<int, 4> levels;
        int divisor;
    };
    // The bases are 240 for A3, 300 for A2 and 350 for A1. For car 17 the levels add up to 40, so
    // the result is 350 + 20 = 370. Each row uses a different car, so levels set for one row don't
    // leak into the next.
    const Row rows[] = {{rally::Categoria::A3, 0, {0, 0, 0, 0}, 240},
                        {rally::Categoria::A3, 5, {4, 0, 2, 0}, 243},
                        // Half the levels' sum, rounded down.
                        {rally::Categoria::A3, 6, {1, 1, 1, 0}, 241},
                        {rally::Categoria::A2, 8, {10, 0, 0, 0}, 305},
                        {rally::Categoria::A1, 17, {10, 10, 10, 10}, 370},
                        // A car index outside the catalogue has no upgrades.
                        {rally::Categoria::A1, 99, {0, 0, 0, 0}, 350}};
    for (const Row& row : rows) {
        rally::VariablesGlobales::categoria_seleccionada = row.categoria;
        rally::VariablesGlobales::coche_seleccionado = row.car;
        // Car 99 has no entry in array_coches, so the test must not write levels for it; only the
        // divisor's own handling of such an index is exercised.
        if (row.car < rally::VariablesGlobalesCoches::kNumeroCoches) {
            for (int upgrade = 0; upgrade < 4; ++upgrade) {
                rally::VariablesGlobalesCoches::array_coches[row.car].SetNivelMejoraCoche(
                    upgrade, row.levels[upgrade]);
            }
        }
        EXPECT_EQ(rally::ConfiguradorPartida::DivisorDragPlayer(), row.divisor)
            << "car " << row.car;
    }
}

TEST_F(RaceSetupTest, WithoutCarTemplatesTheRaceRunsWithoutCars) {
    LoadCircuit(false);
    EXPECT_EQ(player, nullptr);
    EXPECT_EQ(runtime.ActiveScene().FindWithTag("Player_IA_0"), nullptr);
    // LoggedAt gives -1 when no line matches, so zero or more means the message was logged. No car
    // is chosen in this test, so the 15 is the selection left by the state reset in SetUp.
    EXPECT_GE(LoggedAt("no asset at 'Coches_Player/Coche_Rally_15'"), 0.0f);
    // The release comes just after 11 s, so 12 s is enough to reach it. The stopwatch is then
    // expected to show nearly all of the 5 s that follow, with 0.1 s of slack for frame steps.
    ASSERT_TRUE(RunUntil([this] { return Released(); }, 12.0f));
    RunFor(5.0f);
    EXPECT_GT(race.cronometro->TiempoCronoNumerico(), 4.9f);
}

TEST_F(RaceSetupTest, GameModeComesFromTheSceneName) {
    struct Row {
        const char* scene;
        rally::ModoJuego modo;
    };
    const Row rows[] = {{"CIRCUITO_RALLYCROSS_4", rally::ModoJuego::rally_cross},
                        {"RALLY_6_ETAPA_1_SPAIN", rally::ModoJuego::campeonato},
                        {"RALLY_0_ETAPA_1_GRAN_BRETANA", rally::ModoJuego::campeonato},
                        {"PRUEBA", rally::ModoJuego::rally_cross}};
    for (const Row& row : rows) {
        // Starts from the opposite mode, so a load that leaves the mode untouched fails the check.
        rally::VariablesGlobales::modo_juego = row.modo == rally::ModoJuego::campeonato
                                                   ? rally::ModoJuego::rally_cross
                                                   : rally::ModoJuego::campeonato;
        // Every row is registered as a Stage with no geometry, so the kind can't be what tells the
        // modes apart. A name that fits neither pattern, such as PRUEBA, ends up as rally_cross.
        Register(row.scene, content::RaceSceneKind::Stage, [](engine::Scene&) {});
        Load(row.scene);
        EXPECT_EQ(rally::VariablesGlobales::modo_juego, row.modo) << "'" << row.scene << "'";
    }
}

TEST_F(RaceSetupTest, GamesOwnCarTemplateStartsOnTheGroundAndRaces) {
    content::RegistrarCochesPlayer(runtime.GetAssets());
    // LoadStage() is avoided because it would register the box car templates; here the player's
    // car has to come from the game's own.
    Register(kEtapa, content::RaceSceneKind::Stage, StageGeometry);
    Load(kEtapa);
    ASSERT_NE(player, nullptr);
    const auto* control = player->GetComponent<rally::ControlCochePlayer>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->engine_torque, 2000);
    // No upgrade levels are set in this test, so the divisor is the bare 240.
    EXPECT_EQ(control->divisor_drag, 240);
    ASSERT_TRUE(RunUntil([this] { return Released(); }, 12.0f));
    RunFor(5.0f);
    EXPECT_LT(std::abs(player->Position().y), 2.0f) << "the car stays on the ground";
    EXPECT_GT(race.cronometro->TiempoCronoNumerico(), 4.9f);
}

}  // namespace
}  // namespace race_scenario
