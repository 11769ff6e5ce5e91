/*
 * Runs the race scripts in scenes that hold only what each one needs: the counter read from a car
 * tag, the starting lights and the chain of checkpoints. A scene test registers a builder, loads
 * it by name and steps the host once, after which the pointers captured by the builder can be
 * used. It then calls the scripts directly and lets time pass in frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "game/hud/GUICarrera.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionPosicionadores.h"
#include "game/race/GestionarSalida.h"
#include "game/race/Posicionador.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/EstadoLimpio.h"

namespace {

TEST(PosicionadorTest, CounterOfEachCarTag) {
    // The valid tags are "Player" and "Player_IA_" with one digit from 0 to 8, where the counter
    // is the digit plus one: 8 gives 9. A digit too high, a second digit, a lacking digit or a
    // different case gives -1.
    const std::pair<const char*, int> rows[] = {{"Player", 0},      {"Player_IA_0", 1},
                                                {"Player_IA_8", 9}, {"Player_IA_9", -1},
                                                {"Player_IA_", -1}, {"Player_IA_10", -1},
                                                {"PlayerIA", -1},   {"player", -1},
                                                {"Untagged", -1},   {"", -1}};
    for (const auto& [tag, counter] : rows) {
        EXPECT_EQ(rally::Posicionador::IndiceContador(tag), counter) << "'" << tag << "'";
    }
}

class RaceScriptsTest : public rally_test::JuegoTest {
  protected:
    engine::Runtime runtime;
    // Built from the runtime, so it must stay declared after it.
    engine::HeadlessHost host{runtime, 0.02f};
};

TEST_F(RaceScriptsTest, WithoutTheHudTheStartNeverCountsDown) {
    rally::GestionarSalida* salida = nullptr;
    engine::SceneObject* light = nullptr;
    runtime.GetLoader().Register("SIN_HUD", [&](engine::Scene& scene) {
        engine::SceneObject& gamelogic = scene.CreateObject("GameLogic");
        salida = &gamelogic.AddScript<rally::GestionarSalida>();
        gamelogic.AddScript<rally::GameLogic>();
        light = &scene.CreateObject("Semaforo_1");
        // Only this light is connected, and script_gui_carrera is left unset: that is the case
        // under test.
        salida->semaforo_1 = light;
    });
    runtime.GetLoader().Load("SIN_HUD");
    host.Step();
    EXPECT_FALSE(light->ActiveSelf()) << "the lights start off";
    salida->IniciarSemaforoSalida();
    // 20 s is 1000 frames, far beyond the 4.12 s within which the next test sees the start
    // allowed, so a countdown that was merely late would show.
    host.RunFor(20.0f);
    EXPECT_FALSE(salida->GetSalidaPermitida());
    EXPECT_FALSE(light->ActiveSelf());
}

TEST_F(RaceScriptsTest, LightsWaitForTheHudThenComeOnTogetherAsFarAsTheirTimesHavePassed) {
    rally::GestionarSalida* salida = nullptr;
    rally::GUICarrera* gui = nullptr;
    std::array<engine::SceneObject*, 3> lights{};
    runtime.GetLoader().Register("SEMAFORO", [&](engine::Scene& scene) {
        engine::SceneObject& gamelogic = scene.CreateObject("GameLogic");
        salida = &gamelogic.AddScript<rally::GestionarSalida>();
        gui = &gamelogic.AddScript<rally::GUICarrera>();
        salida->script_gui_carrera = gui;
        for (int n = 0; n < 3; ++n) {
            lights[n] = &scene.CreateObject("Semaforo_" + std::to_string(n + 1));
        }
        salida->semaforo_1 = lights[0];
        salida->semaforo_2 = lights[1];
        salida->semaforo_3 = lights[2];
    });
    runtime.GetLoader().Load("SEMAFORO");
    host.Step();
    salida->IniciarSemaforoSalida();
    // The HUD is present here but its flag is still down, so time passes with the lights held.
    host.RunFor(3.5f);
    for (engine::SceneObject* light : lights) {
        EXPECT_FALSE(light->ActiveSelf()) << "held while the initial message is up";
    }
    // The HUD's flag comes 3.5 s after the countdown was scheduled: all three lights are due.
    gui->mensaje_inicial_mostrado = true;
    // One frame is enough for all three lights. Their times count from IniciarSemaforoSalida and
    // not from the moment the flag is raised; otherwise they would still be dark here.
    host.Step();
    for (engine::SceneObject* light : lights) {
        EXPECT_TRUE(light->ActiveSelf());
    }
    EXPECT_FALSE(salida->GetSalidaPermitida()) << "the start time has not passed";
    // The checks before and after this run place the start between 3.52 s and 4.12 s after the
    // call (3.5 + 0.02, then + 0.6). The lights go out again by the time the start is allowed.
    host.RunFor(0.6f);
    EXPECT_TRUE(salida->GetSalidaPermitida());
    for (engine::SceneObject* light : lights) {
        EXPECT_FALSE(light->ActiveSelf());
    }
}

TEST_F(RaceScriptsTest, ChainActivatesOnlyItsNextCheckpointAndStopsAtTheLast) {
    rally::GestionPosicionadores* chain = nullptr;
    engine::SceneObject* container = nullptr;
    runtime.GetLoader().Register("CADENA", [&](engine::Scene& scene) {
        container = &scene.CreateObject("Cadena");
        for (int k = 0; k < 3; ++k) {
            // Only the first checkpoint begins active, so a later one found active was switched on
            // by the chain.
            scene.CreateObject("Posicionador_" + std::to_string(k), container).SetActive(k == 0);
        }
        chain = &container->AddScript<rally::GestionPosicionadores>();
        chain->contenedor_posicionadores = container;
    });
    runtime.GetLoader().Load("CADENA");
    host.Step();
    // The scene's three children must have been collected before the chain is advanced.
    ASSERT_EQ(chain->array_posicionadores.size(), 3u);
    chain->ActivarSiguientePosicionador();
    EXPECT_TRUE(container->Child(1)->ActiveSelf());
    EXPECT_FALSE(container->Child(2)->ActiveSelf());
    // The second call in all reaches the last checkpoint, child 2. The third and fourth have
    // nothing left to activate and must do no harm, yet contador still moves on and reads 4 after
    // four calls.
    chain->ActivarSiguientePosicionador();
    chain->ActivarSiguientePosicionador();
    chain->ActivarSiguientePosicionador();
    EXPECT_EQ(chain->contador, 4);
    EXPECT_TRUE(container->Child(2)->ActiveSelf());
}

}  // namespace
