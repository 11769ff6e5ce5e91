/*
 * Checks how a race ends: by crossing the finish volume, by completing the ninth checkpoint or by
 * retiring from the pause menu. Each test loads a race, mostly waits for the start to be released,
 * brings about the end and then steps until the race logic reports it. From that frame the finish
 * sequence is timed: 5 s to the hand-over and 2 s more to the result scene. The results land in
 * static variables, where places count from 0 while the final message counts from 1.
 */
#include "content/Content.h"
#include "game/names/Nombres.h"
#include "tests/scenario/RaceScenario.h"

namespace race_scenario {
namespace {

class RaceFinishTest : public RaceScenario {
  protected:
    bool Finishing() { return race.game_logic->GetFinalCarrera(); }
    void RunUntilReleased() {
        ASSERT_TRUE(RunUntil([this] { return Released(); }, 12.0f));
    }
    // Steps until the race logic has seen the end; returns the stopwatch at that frame.
    float RunUntilFinishing(float max_seconds = 1.0f) {
        // A non-fatal check, because GoogleTest's fatal assertions need a function returning void.
        // The time noted next is the zero point for the 5 s measurements, so this must run before
        // the wait for the result.
        EXPECT_TRUE(RunUntil([this] { return Finishing(); }, max_seconds));
        finish_at = Now();
        return race.cronometro->TiempoCronoNumerico();
    }
    void RunUntilResult() {
        // The sequence needs about 7 s, so 30 s is just an upper limit that keeps a race that
        // never hands over from running on.
        ASSERT_TRUE(RunUntil([this] { return !result_scene.empty(); }, 30.0f));
    }

    // Game time of the frame in which the end was seen; negative until then.
    float finish_at = -1.0f;
};

TEST_F(RaceFinishTest, StageFinishStoresTheStopwatchShowsFinalAndHandsOverAfterFiveSeconds) {
    LoadStage();
    ASSERT_NE(player, nullptr);
    auto& camera = *race.camara_exterior->GetComponent<rally::CarSmoothFollow>();
    // The camera gets a target here so that its release after the finish can be observed.
    camera.target = player->FindChild("ObjetivoCamaraPlayer");
    RunUntilReleased();
    // 20 m/s from the start: the car's nose (2 m ahead of its centre) meets the finish volume
    // (from z = 99.5) after 97.5 m.
    Driver(*player).velocidad = 20.0f;
    const float crono = RunUntilFinishing(10.0f);

    EXPECT_NEAR(crono, 97.5f / 20.0f, 0.1f);
    EXPECT_FLOAT_EQ(rally::VariablesGlobales::tiempo_rally, crono);
    EXPECT_EQ(race.gui->texto_mensaje_final->GetText(), "Final");
    EXPECT_TRUE(race.gui->mensaje_final->ActiveSelf());
    EXPECT_FALSE(rally::VariablesGlobales::reproducir_musica_menus);
    // The waits add up from the finish: 0.4 s with the target still held, 0.6 s with it released,
    // 1.0 s for the stopped stopwatch and 2.1 s for the menu music. Changing one wait shifts the
    // later checks.
    RunFor(0.4f);
    EXPECT_NE(camera.target, nullptr);
    RunFor(0.2f);
    EXPECT_EQ(camera.target, nullptr) << "the camera lets the car go 0.5 s after the finish";
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(race.cronometro->TiempoCronoNumerico(), crono) << "the stopwatch stands still";
    RunFor(1.1f);
    EXPECT_TRUE(rally::VariablesGlobales::reproducir_musica_menus) << "menu music after 2 s";

    RunUntilResult();
    EXPECT_NEAR(hand_over_at - finish_at, 5.0f, 2 * kFrame);
    EXPECT_NEAR(result_at - hand_over_at, 2.0f, 2 * kFrame);
    EXPECT_EQ(result_scene, rally::nombres::kEscenaResultadoEtapa);
    EXPECT_FLOAT_EQ(rally::VariablesGlobales::tiempo_rally, crono);
    EXPECT_FALSE(rally::VariablesGlobales::abandonar_carrera);
}

TEST_F(RaceFinishTest, RetiringFromThePauseMenuStoresTheStopwatchAndLocksThePauseButton) {
    LoadStage();
    RunUntilReleased();
    RunFor(2.0f);
    Tap(*race.boton_pausa);
    ASSERT_TRUE(race.menu->menu_pausa->ActiveSelf());
    Tap(*race.boton_abandonar);
    const float crono = RunUntilFinishing();

    EXPECT_TRUE(rally::VariablesGlobales::abandonar_carrera);
    // The stopwatch starts at the release and stands still during the pause, so it reads the 2 s
    // driven plus the few frames the taps take.
    EXPECT_NEAR(crono, 2.0f, 3 * kFrame);
    EXPECT_FLOAT_EQ(rally::VariablesGlobales::tiempo_rally, crono);
    // The pause had stopped time and muted the sound. Retiring must undo both, or the finish
    // sequence, which runs on game time, would never advance.
    EXPECT_EQ(runtime.GetClock().TimeScale(), 1.0f);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    EXPECT_FALSE(race.menu->menu_pausa->ActiveSelf());
    EXPECT_FALSE(race.menu->minimaps->ActiveSelf());

    Tap(*race.boton_pausa);
    EXPECT_EQ(runtime.GetClock().TimeScale(), 1.0f) << "no pause after retiring";
    EXPECT_EQ(rally::GameLogic::array_variables_contador[0], 0);
    EXPECT_FALSE(race.menu->menu_pausa->ActiveSelf());
    RunUntilResult();
    EXPECT_NEAR(hand_over_at - finish_at, 5.0f, 2 * kFrame);
}

TEST_F(RaceFinishTest, RetiringBeforeTheStartStoresNoTime) {
    LoadStage();
    // Three seconds in, the start is not yet released, so the stopwatch has not begun and the
    // stored time must be 0.
    RunFor(3.0f);
    Tap(*race.boton_pausa);
    Tap(*race.boton_abandonar);
    RunUntilFinishing();
    EXPECT_FLOAT_EQ(rally::VariablesGlobales::tiempo_rally, 0.0f);
    EXPECT_FALSE(race.menu->semaforo->ActiveSelf());

    RunUntilResult();
    EXPECT_FLOAT_EQ(rally::VariablesGlobales::tiempo_rally, 0.0f);
}

TEST_F(RaceFinishTest, BodyPushedThroughTheFinishOfTheGamesStageEndsIt) {
    content::RegisterContent(runtime);
    RegisterResultStandIns();
    runtime.GetLoader().Load(kEtapa);
    host.Step();
    engine::Scene& scene = runtime.ActiveScene();
    engine::SceneObject* gamelogic = scene.Find("GameLogic");
    ASSERT_NE(gamelogic, nullptr);
    auto* logic = gamelogic->GetComponent<rally::GameLogic>();
    auto* crono = gamelogic->GetComponent<rally::Cronometro>();
    auto* salida = gamelogic->GetComponent<rally::GestionarSalida>();
    ASSERT_TRUE(RunUntil([salida] { return salida->GetSalidaPermitida(); }, 12.0f));
    const engine::SceneObject* meta = scene.Find("Meta");
    ASSERT_NE(meta, nullptr);
    // A crate 10 m before the line, pushed across it along the road.
    engine::SceneObject& crate = BuildCar(scene, "Caja");
    // Subtracting ten times the forward vector puts the crate before the line whichever way the
    // road runs there. At 20 m/s it arrives in about 0.5 s, well within the 3 s limit.
    crate.SetPosition(meta->Position() - meta->Forward() * 10.0f + engine::Vec3(0.0f, 1.0f, 0.0f));
    crate.SetRotation(meta->Rotation());
    Driver(crate).direccion = meta->Forward();
    Driver(crate).velocidad = 20.0f;
    ASSERT_TRUE(RunUntil([logic] { return logic->GetFinalCarrera(); }, 3.0f));
    EXPECT_FLOAT_EQ(rally::VariablesGlobales::tiempo_rally, crono->TiempoCronoNumerico());
    finish_at = Now();
    RunUntilResult();
    EXPECT_NEAR(hand_over_at - finish_at, 5.0f, 2 * kFrame);
    EXPECT_NEAR(result_at - hand_over_at, 2.0f, 2 * kFrame);
}

TEST_F(RaceFinishTest, StageFinishVolumeReactsToAnything) {
    LoadStage(false);
    RunUntilReleased();
    engine::SceneObject& crate = BuildCar(runtime.ActiveScene(), "Caja");
    // From z = 80 to the volume at 99.5 is 19.5 m, less the crate's front half: a little under a
    // second at 20 m/s, so the stored time must exceed 0.5 s.
    crate.SetPosition({0.0f, 0.5f, 80.0f});
    Driver(crate).velocidad = 20.0f;
    RunUntilFinishing(3.0f);
    EXPECT_EQ(race.gui->texto_mensaje_final->GetText(), "Final");
    EXPECT_GT(rally::VariablesGlobales::tiempo_rally, 0.5f);
}

TEST_F(RaceFinishTest, PauseDuringTheFinishSequenceHoldsIt) {
    LoadStage();
    RunUntilReleased();
    // Setting the flag directly ends the stage without driving to the line.
    rally::VariablesGlobales::llegada_a_meta_etapa_rally = true;
    RunUntilFinishing();
    const float unscaled_finish = runtime.GetClock().UnscaledTime();
    RunFor(1.0f);
    Tap(*race.boton_pausa);
    const float paused_at = runtime.GetClock().UnscaledTime();
    RunFor(10.0f);
    // The hand-over time stays negative until the hand-over happens.
    EXPECT_LT(hand_over_at, 0.0f) << "nothing moves on while paused";
    Tap(*race.boton_continuar);
    // Unscaled time keeps running during the pause. With a pause of about 10 s the hand-over comes
    // 5 s after the finish in game time but about 15 s after it in unscaled time.
    const float pause_length = runtime.GetClock().UnscaledTime() - paused_at;
    RunUntilResult();

    // Game time ignores the pause; the player waits its length longer.
    EXPECT_NEAR(hand_over_at - finish_at, 5.0f, 2 * kFrame);
    EXPECT_NEAR(hand_over_unscaled - unscaled_finish, 5.0f + pause_length, 3 * kFrame);
}

TEST_F(RaceFinishTest, RetiringAfterTheFinishKeepsTheFinishedResult) {
    LoadCircuit(false);
    RunUntilReleased();
    // One computer car has already finished, so the player comes second, stored as 1.
    rally::GameLogic::array_variables_contador[1] = 9;
    for (int n = 1; n <= 9; ++n) {
        // The counter goes up by one per frame so that the race logic sees each checkpoint in
        // turn.
        rally::GameLogic::array_variables_contador[0] = n;
        host.Step();
    }
    ASSERT_TRUE(Finishing());
    const float time = rally::VariablesGlobales::tiempo_rally;
    RunFor(1.0f);
    Tap(*race.boton_pausa);
    Tap(*race.boton_abandonar);
    EXPECT_FALSE(rally::VariablesGlobales::abandonar_carrera);
    EXPECT_EQ(runtime.GetClock().TimeScale(), 1.0f) << "the button still resumes";
    EXPECT_FALSE(race.menu->menu_pausa->ActiveSelf());
    RunUntilResult();
    EXPECT_EQ(rally::VariablesGlobales::posicion_player_rally_cross, 1);
    EXPECT_FLOAT_EQ(rally::VariablesGlobales::tiempo_rally, time);
    EXPECT_FALSE(rally::VariablesGlobales::abandonar_carrera);
}

TEST_F(RaceFinishTest, FinishAndRetireInOneFrameIsOneFinish) {
    LoadCircuit(false);
    RunUntilReleased();
    // Two computer cars are through the line already; the player passes checkpoint after
    // checkpoint, one a frame as the chain allows, and retires in the frame of the ninth.
    rally::GameLogic::array_variables_contador[3] = 9;
    rally::GameLogic::array_variables_contador[7] = 9;
    for (int n = 1; n <= 8; ++n) {
        rally::GameLogic::array_variables_contador[0] = n;
        host.Step();
    }
    rally::GameLogic::array_variables_contador[0] = 9;
    rally::VariablesGlobales::abandonar_carrera = true;
    RunUntilFinishing();
    EXPECT_EQ(rally::VariablesGlobales::posicion_player_rally_cross, 2);
    EXPECT_EQ(race.gui->texto_mensaje_final->GetText(), "3º");
    RunUntilResult();
    EXPECT_EQ(result_scene, rally::nombres::kEscenaResultadoRallyCross);
    EXPECT_NEAR(hand_over_at - finish_at, 5.0f, 2 * kFrame) << "one finish sequence";
}

TEST_F(RaceFinishTest, RetiringInRallyCrossStoresTenthPlace) {
    LoadCircuit(false);
    RunUntilReleased();
    rally::GameLogic::array_variables_contador[0] = 1;
    RunFor(0.1f);
    // The player is leading at this point, so the tenth place below can come only from the
    // retirement and not from the running order.
    ASSERT_EQ(race.game_logic->GetPosicion(), 0);
    Tap(*race.boton_pausa);
    Tap(*race.boton_abandonar);
    RunUntilFinishing();
    EXPECT_EQ(rally::VariablesGlobales::posicion_player_rally_cross, 9);
    EXPECT_EQ(race.gui->texto_mensaje_final->GetText(), "10º");
}

}  // namespace
}  // namespace race_scenario
