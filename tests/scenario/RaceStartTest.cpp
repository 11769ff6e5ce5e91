/*
 * Checks the countdown to the start of a race: the opening message, three lights one second apart,
 * and the release of the cars 11 s after the message. Stage and circuit tests load small scenes
 * through the fixture's wiring, while the last suite loads the game's registered scenes. Two
 * sources of times are compared: the log, stamped with game time, and what Watch sees on the
 * unscaled clock. They agree only while the game isn't paused, which is why the pause test works
 * in unscaled time alone.
 */
#include <array>

#include "content/Content.h"

#include "tests/scenario/RaceScenario.h"
#include "tests/support/NombreImpreso.h"

namespace race_scenario {
namespace {

// Unscaled times (what the player's watch says) at which each light came on and the cars went.
struct StartSeen {
    // -1 means not seen yet; Watch writes a time only over a negative value, so the first sighting
    // stays.
    std::array<float, 3> lights{-1.0f, -1.0f, -1.0f};
    float release = -1.0f;
};

class RaceStartTest : public RaceScenario {
  protected:
    // Steps frame by frame until `until` unscaled seconds, noting when each light comes on.
    void Watch(StartSeen& seen, float until) {
        // `until` is a reading of the clock, not a duration, so a second run has to add its own
        // start. Unscaled time goes on during a pause, which lets this loop end while the game
        // stands still.
        while (runtime.GetClock().UnscaledTime() < until) {
            host.Step();
            for (int n = 0; n < 3; ++n) {
                if (seen.lights[n] < 0.0f && race.semaforos[n]->ActiveSelf()) {
                    seen.lights[n] = runtime.GetClock().UnscaledTime();
                }
            }
            if (seen.release < 0.0f && Released()) {
                seen.release = runtime.GetClock().UnscaledTime();
            }
        }
    }
};

// The parameter goes to LoadStage as `with_car`; when false, no car templates are registered and
// the countdown must run just the same.
class StageStartTest : public RaceStartTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StageStartTest, MessageForSevenSecondsThenThreeLightsAndReleaseAtEleven) {
    LoadStage(GetParam());
    StartSeen seen;
    Watch(seen, 20.0f);

    const float shown = LoggedAt("HUD: initial message \"El tiempo a batir");
    // LoggedAt gives -1 for a missing line, which would shift every expected time below.
    ASSERT_GE(shown, 0.0f);
    EXPECT_NEAR(shown, created_at, kFrame + 1e-4f);
    EXPECT_NEAR(LoggedAt("initial message down"), shown + 7.0f, kFrame + 1e-4f);
    for (int n = 0; n < 3; ++n) {
        // Lights are due 8, 9 and 10 s after the message, one second after it goes down at 7 s.
        const float expected = shown + 8.0f + static_cast<float>(n);
        EXPECT_NEAR(LoggedAt("light " + std::to_string(n + 1) + " on"), expected, 2 * kFrame);
        EXPECT_NEAR(seen.lights[n], expected, 2 * kFrame) << "light " << n + 1;
    }
    // Released in the frame just after 11 s, the lights out at once.
    EXPECT_GT(seen.release, shown + 11.0f);
    // Together with the check above, the release must fall within two frames: later than 11 s and
    // no later than 11.04 s.
    EXPECT_LE(seen.release, shown + 11.0f + 2 * kFrame);
    // The tolerance is far below one 0.02 s frame, so both must come from the same frame.
    EXPECT_NEAR(LoggedAt("lights out, cars released"), seen.release, 1e-3f);
    for (engine::SceneObject* light : race.semaforos) {
        EXPECT_FALSE(light->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCar, StageStartTest, ::testing::Bool(),
                         rally_test::NombreImpreso());

TEST_F(RaceStartTest, TenSecondPauseInTheCountdownDelaysLightsAndReleaseByTenSeconds) {
    LoadStage();
    // The run without a pause is the reference that the paused run is measured against.
    StartSeen plain;
    Watch(plain, 12.0f);

    LoadStage();
    // The clock isn't reset by the second load, so the paused run's times are taken relative to
    // this reading.
    const float start = runtime.GetClock().UnscaledTime();
    StartSeen paused;
    // At 8.5 s light 1 is on and light 2, due at 9 s, is not.
    Watch(paused, start + 8.5f);
    Tap(*race.boton_pausa);
    const float paused_at = runtime.GetClock().UnscaledTime();
    ASSERT_EQ(runtime.GetClock().TimeScale(), 0.0f);
    Watch(paused, paused_at + 10.0f);
    EXPECT_LT(paused.lights[1], 0.0f) << "no light comes on while paused";
    Tap(*race.boton_continuar);
    // Measured rather than taken as 10 s, because the tap that resumes the game uses up frames of
    // its own.
    const float pause_length = runtime.GetClock().UnscaledTime() - paused_at;
    ASSERT_NEAR(pause_length, 10.0f, 3 * kFrame);
    // The release moves from about 11 s to about 21 s, so 25 s leaves time to see it.
    Watch(paused, start + 25.0f);

    // Light 1 came on before the pause; what came after it comes the pause's length later.
    EXPECT_NEAR(paused.lights[0] - start, plain.lights[0], kFrame + 1e-3f);
    for (int n = 1; n < 3; ++n) {
        EXPECT_NEAR(paused.lights[n] - start, plain.lights[n] + pause_length, kFrame + 1e-3f);
    }
    EXPECT_NEAR(paused.release - start, plain.release + pause_length, kFrame + 1e-3f);
}

TEST_F(RaceStartTest, CircuitShowsTheWinnersRewardAndStartsTheSame) {
    // Set before the load, because the message checked below is read straight after it.
    rally::VariablesGlobales::categoria_seleccionada = rally::Categoria::A3;
    LoadCircuit();
    EXPECT_EQ(rally::VariablesGlobales::modo_juego, rally::ModoJuego::rally_cross);
    EXPECT_EQ(race.gui->tiempo_mensaje_inicial->GetText(), "<color=white>1º</color> 3500");
    EXPECT_EQ(race.gui->texto_mensaje_inicial->GetText(),
              rally::TextoJuego::mensaje_inicial_rally_cross);
    EXPECT_FALSE(race.gui->listado_tiempos_ia->ActiveSelf());
    // Hidden during the countdown; the same group must be showing once the cars are released.
    EXPECT_FALSE(race.gui->grupo_hud->ActiveSelf());
    ASSERT_TRUE(RunUntil([this] { return Released(); }, 12.0f));
    EXPECT_GT(SinceCreation(), 11.0f);
    EXPECT_LE(SinceCreation(), 11.0f + 2 * kFrame);
    EXPECT_TRUE(race.gui->grupo_hud->ActiveSelf());
    EXPECT_FALSE(race.gui->mensaje_inicial->ActiveSelf());
}

class RegisteredSceneStartTest : public RaceStartTest,
                                 public ::testing::WithParamInterface<const char*> {};

// The game's own scenes, as `rally --headless --scene NAME` runs them: the message, the three
// lights and the release at 11 s, with the game's own car on the start.
TEST_P(RegisteredSceneStartTest, StartsOnTimeWithThePlayersCar) {
    // The fixture's Register isn't used here, so `race` and `created_at` are not filled in. The
    // test therefore finds the start script through the scene and takes its times from the log.
    content::RegisterContent(runtime);
    runtime.GetLoader().Load(GetParam());
    host.Step();
    ASSERT_EQ(runtime.GetLoader().ActiveSceneName(), GetParam());
    engine::SceneObject* gamelogic = runtime.ActiveScene().Find("GameLogic");
    ASSERT_NE(gamelogic, nullptr);
    auto* salida = gamelogic->GetComponent<rally::GestionarSalida>();
    EXPECT_NE(runtime.ActiveScene().FindWithTag("Player"), nullptr);
    const float shown = LoggedAt("HUD: initial message");
    ASSERT_GE(shown, 0.0f);
    ASSERT_TRUE(RunUntil([salida] { return salida->GetSalidaPermitida(); }, 12.0f));
    EXPECT_GT(Now(), shown + 11.0f);
    EXPECT_LE(Now(), shown + 11.0f + 2 * kFrame);
    for (int n = 1; n <= 3; ++n) {
        // With n counted from 1, this gives the same 8, 9 and 10 s as in the stage test.
        EXPECT_NEAR(LoggedAt("light " + std::to_string(n) + " on"), shown + 7.0f + n, 2 * kFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(GameScenes, RegisteredSceneStartTest, ::testing::Values(kEtapa, kCircuito),
                         rally_test::NombreImpreso());

}  // namespace
}  // namespace race_scenario
