/*
 * Checks the interlude scene between a race and its result: after two seconds it must lead to the
 * result scene of the current game mode, with time scale and volume back at 1. Each case sets the
 * mode and the entry time scale, then loads the interlude and runs three seconds. A small builder
 * registered under the expected name notes when that scene is reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "game/ads/EscenaIntermediaIntersticial.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/EstadoLimpio.h"
#include "tests/support/NombreImpreso.h"

namespace {

using rally::EscenaIntermediaIntersticial;
using rally::ModoJuego;

// One way into the interlude: the mode, the clock's speed on arrival, where 0 is a stopped clock,
// and the scene expected next.
struct HandOverCase {
    ModoJuego modo;
    float time_scale_on_entry;
    const char* result_scene;
};

class HandOverTest : public rally_test::JuegoTestConParametro<HandOverCase> {};

TEST_P(HandOverTest, LeadsToTheResultSceneOfTheModeTwoSecondsLater) {
    const HandOverCase& c = GetParam();
    engine::Runtime runtime;
    engine::HeadlessHost host(runtime, 0.02f);
    content::RegisterContent(runtime);
    std::string requested;
    float requested_at = -1.0f;
    // The result scenes arrive with their own screens; here they are empty stand-ins that
    // record when they were reached.
    runtime.GetLoader().Register(c.result_scene, [&](engine::Scene& scene) {
        requested = scene.Name();
        requested_at = runtime.GetClock().Time();
    });

    rally::VariablesGlobales::modo_juego = c.modo;
    runtime.GetClock().SetTimeScale(c.time_scale_on_entry);
    // Silenced on purpose, so that the volume of 1 checked at the end must have been set by the
    // game.
    engine::AudioListener::SetVolume(0.0f);
    runtime.GetLoader().Load(rally::nombres::kEscenaIntersticial);
    host.Step();
    const float entered = runtime.GetClock().Time();
    // One second more than the wait, so a late change still shows up with its time.
    host.RunFor(3.0f);
    EXPECT_EQ(requested, c.result_scene);
    // The wait ends 2 s after the scene began, and the result scene is built at the start of
    // the very next frame (before that frame's time is counted).
    EXPECT_NEAR(requested_at - entered, 2.0f, 1e-3f);
    EXPECT_EQ(runtime.GetClock().TimeScale(), 1.0f);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
}

// The time scale is part of the text because two cases share the rally_cross mode and would
// otherwise read the same.
void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << (c.modo == ModoJuego::campeonato ? "campeonato" : "rally_cross") << "_time_scale_"
         << c.time_scale_on_entry;
}

// The last case enters with time stopped, so a wait that needed a running clock from the start
// would never end.
INSTANTIATE_TEST_SUITE_P(Modes, HandOverTest,
                         ::testing::Values(HandOverCase{ModoJuego::campeonato, 1.0f,
                                                        "ESCENA_RESULTADO_ETAPA_RALLY"},
                                           HandOverCase{ModoJuego::rally_cross, 1.0f,
                                                        "ESCENA_RESULTADO_PRUEBA_RALLY_CROSS"},
                                           HandOverCase{ModoJuego::rally_cross, 0.0f,
                                                        "ESCENA_RESULTADO_PRUEBA_RALLY_CROSS"}),
                         rally_test::NombreImpreso());

}  // namespace
