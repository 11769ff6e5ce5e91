/*
 * Drives the autopilot through the game's own race scenes without a window and judges it by where
 * the car ends up. Each test loads a scene, steps once so its objects can be looked up, waits for
 * the start to release the cars and then runs on in simulated time. Progress is read from the race
 * scripts, and positions from the scene objects. The pointers taken from a scene serve only while
 * that scene is the active one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "game/ai/ControlCocheIA.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "tests/scenario/AutopilotSession.h"

namespace {

class PilotoAutomaticoCarreraTest : public ::testing::Test {
  protected:
    // Must stay declared before the two references, because members are initialised in declaration
    // order and both refer into it.
    AutopilotSession session_;
    engine::Runtime& runtime_ = session_.runtime;
    engine::HeadlessHost& host_ = session_.host;
};

TEST_F(PilotoAutomaticoCarreraTest, TheCarWaitsForTheLightsThenDrivesTheStageToTheFinish) {
    runtime_.GetLoader().Load("RALLY_0_ETAPA_1_GRAN_BRETANA");
    host_.Step();
    engine::Scene& scene = runtime_.ActiveScene();
    engine::SceneObject* coche = scene.FindWithTag("Player");
    ASSERT_NE(coche, nullptr);
    auto* logica = scene.FindScript<rally::GameLogic>();
    auto* salida = scene.FindScript<rally::GestionarSalida>();
    ASSERT_NE(logica, nullptr);
    const content::TrackInfo& pista =
        *scene.Find(content::track_names::kTrack)->GetComponent<content::TrackInfo>();
    host_.RunFor(2.0f);
    // Settled on its wheels, it stands until the lights go out, revving.
    const engine::Vec3 parado = coche->Position();
    host_.RunUntil([&] { return salida->salida_permitida; }, 15.0f);
    // A reading of the runtime clock, not the length of the wait, so it includes the 2 s already
    // run. The driving time below is measured from it.
    const float soltado = runtime_.GetClock().Time();
    EXPECT_NEAR(soltado, 11.0f, 0.1f);
    // Only x and z are compared, so bobbing on the suspension does not count as creeping forward.
    EXPECT_LT(std::hypot(coche->Position().x - parado.x, coche->Position().z - parado.z), 0.1f);
    int fuera = 0;
    int muestras = 0;
    // The condition doubles as the sampler: each check adds one sample before asking whether the
    // race is over. The result is false if 600 s pass without a finish.
    const bool meta = host_.RunUntil(
        [&] {
            const auto& s =
                pista.Road()
                    .Samples()[static_cast<size_t>(pista.Road().NearestSample(coche->Position()))];
            // Projecting onto the road's right vector keeps the sideways offset and drops the gap
            // along the road to the nearest sample: 1 m ahead and 3 m to the side gives 3.
            const float lado = std::abs(glm::dot(coche->Position() - s.position, s.right));
            ++muestras;
            fuera += lado > 5.0f ? 1 : 0;
            return logica->final_carrera;
        },
        600.0f);
    const float tiempo = runtime_.GetClock().Time() - soltado;
    const float longitud = pista.FinishDistance() - pista.StartDistance();
    std::printf("stage of %.0f m finished: %d in %.1f s (%.1f m/s), %.1f%% off the road\n",
                longitud, meta, tiempo, longitud / tiempo, 100.0f * fuera / muestras);
    EXPECT_TRUE(meta);
    // The average must lie between 15 and 45 m/s, so a stage of 3000 m would have to take between
    // about 67 and 200 s.
    EXPECT_GT(longitud / tiempo, 15.0f);
    EXPECT_LT(longitud / tiempo, 45.0f);
    EXPECT_LT(static_cast<float>(fuera) / static_cast<float>(muestras), 0.02f);
    // An up vector above 0.8 in y means a tilt of less than about 37 degrees, so the car has
    // finished on its wheels.
    EXPECT_GT(coche->Up().y, 0.8f);
    // The race flow takes over: the time is stored and the hand-over scene follows.
    EXPECT_NEAR(rally::VariablesGlobales::tiempo_rally, tiempo, 0.5f);
    // After these seconds another scene is active, so the car, track and script pointers above are
    // not used again.
    host_.RunFor(6.0f);
    EXPECT_EQ(runtime_.GetLoader().ActiveSceneName(), "ESCENA_INTERMEDIA_INTERSTICIAL");
}

}  // namespace

namespace {

TEST_F(PilotoAutomaticoCarreraTest, DrivesThreeLapsOfTheRallyCrossCircuit) {
    runtime_.GetLoader().Load("CIRCUITO_RALLYCROSS_0");
    host_.Step();
    engine::Scene& scene = runtime_.ActiveScene();
    auto* logica = scene.FindScript<rally::GameLogic>();
    auto* salida = scene.FindScript<rally::GestionarSalida>();
    ASSERT_NE(logica, nullptr);
    host_.RunUntil([&] { return salida->salida_permitida; }, 15.0f);
    const float soltado = runtime_.GetClock().Time();
    const bool meta = host_.RunUntil([&] { return logica->final_carrera; }, 900.0f);
    // GetPosicion counts from 0, hence the 1 added for the printed place.
    std::printf("rally-cross: finished %d in %.1f s, lap %d, place %d\n", meta,
                runtime_.GetClock().Time() - soltado, logica->GetLap(), logica->GetPosicion() + 1);
    EXPECT_TRUE(meta);
    EXPECT_EQ(logica->GetLap(), 3);
}

// The computer cars stand still on the grid: the autopilot, starting among them, drives up
// behind the one in its path and stops short of it, pushing none.
TEST_F(PilotoAutomaticoCarreraTest, ClosesUpBehindACarStoppedInItsPathWithoutHittingIt) {
    runtime_.GetLoader().Load("CIRCUITO_RALLYCROSS_0");
    host_.Step();
    engine::Scene& scene = runtime_.ActiveScene();
    engine::SceneObject* coche = scene.FindWithTag("Player");
    ASSERT_NE(coche, nullptr);
    std::vector<engine::SceneObject*> rivales;
    for (auto* ia : scene.FindAllScripts<rally::ControlCocheIA>()) {
        // Only the driving script is switched off, before the lights release anyone; the cars
        // themselves stay on the grid as obstacles.
        ia->SetEnabled(false);
        rivales.push_back(&ia->Object());
    }
    ASSERT_EQ(rivales.size(), 9u);
    auto* salida = scene.FindScript<rally::GestionarSalida>();
    host_.RunUntil([&] { return salida->salida_permitida; }, 15.0f);
    // Taken after the wait at the start, so any settling on the wheels is not mistaken for a push.
    std::vector<engine::Vec3> parados;
    for (const engine::SceneObject* rival : rivales) {
        parados.push_back(rival->Position());
    }
    const engine::Vec3 salida_coche = coche->Position();
    host_.RunFor(15.0f);
    // The two checks belong together: a car that had not moved would pass the speed check, and one
    // still driving would pass the distance check.
    EXPECT_GT(glm::distance(coche->Position(), salida_coche), 8.0f) << "it drove up";
    EXPECT_LT(coche->GetComponent<rally::ControlCochePlayer>()->velocidad_rigidbody, 0.5f)
        << "and waits there";
    for (size_t i = 0; i < rivales.size(); ++i) {
        EXPECT_LT(glm::distance(rivales[i]->Position(), parados[i]), 0.3f) << "none was pushed";
    }
}

}  // namespace
