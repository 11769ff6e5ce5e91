// The cars as a player sees them, drawn off screen at 1280 × 720: the 18 catalogue cars on the
// showroom's turntable, and a car at speed on each kind of road. The pictures go to the build
// folder (coches/) to be looked at; the tests check that each car is told apart from the others
// and that the car at speed shows with its dust, spray or tyre marks behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/WindowHost.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/PreferencesStore.h"
#include "game/menus/EscenaSeleccionCoche.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "tests/offscreen/OffscreenGame.h"
#include "tests/support/EstadoLimpio.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 0.02f;

std::filesystem::path Picture(const std::string& name) {
    return std::filesystem::current_path() / "coches" / (name + ".png");
}

class CochesOffscreenTest : public OffscreenGameTest {
  protected:
    void SetUp() override { OpenWindow(kWidth, kHeight); }
    void TearDown() override {
        piloto = {};
        content::SetPilotoAutomatico(false);
        host.reset();
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            host->Step(kFrame, false);
        }
    }

    engine::SceneLoader::Subscription piloto;
};

// How far apart two pictures are over the box where the car stands: the mean colour distance.
float Difference(const engine::Screenshot& a, const engine::Screenshot& b) {
    float sum = 0.0f;
    int count = 0;
    for (int y = 250; y < 560; y += 4) {
        for (int x = 380; x < 900; x += 4) {
            const engine::Color p = a.Average(x, y, x + 1, y + 1);
            const engine::Color q = b.Average(x, y, x + 1, y + 1);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

// Every catalogue car in turn on the turntable, as car selection shows it, and nearer, from
// where a player leaning in would look: each differs from every other one in shape or colour.
TEST_F(CochesOffscreenTest, EachCatalogueCarOnTheTurntableIsItsOwn) {
    runtime.GetLoader().Load("ESCENA_SELECCION_COCHE");
    Run(0.5f);
    auto* seleccion = runtime.ActiveScene().FindScript<rally::EscenaSeleccionCoche>();
    ASSERT_NE(seleccion, nullptr);
    engine::SceneObject* rig = runtime.ActiveScene().Find("CamaraMenus");
    ASSERT_NE(rig, nullptr);
    const engine::Vec3 start = rig->Position();
    const engine::Vec3 angles = rig->EulerAngles();
    std::vector<engine::Screenshot> near;
    for (int car = 0; car < 18; ++car) {
        ASSERT_EQ(seleccion->contador_coche, car);
        rig->SetPosition(start);
        rig->SetEulerAngles(angles);
        host->Step(kFrame);
        ASSERT_TRUE(host->Capture().Save(Picture("exposicion_" + std::to_string(car))));
        // Three quarters from the front left, down at the car as the menu's lens is tilted.
        const engine::Vec3 coche =
            runtime.ActiveScene().Find("CocheExposicion_" + std::to_string(car))->Position();
        rig->SetPosition(coche + engine::Vec3(-4.2f, 3.7f, 5.4f));
        rig->SetEulerAngles({0.0f, 142.0f, 0.0f});
        host->Step(kFrame);
        near.push_back(host->Capture());
        ASSERT_TRUE(near.back().Save(Picture("exposicion_cerca_" + std::to_string(car))));
        seleccion->CodigoBotonDerecha();
    }
    for (size_t a = 0; a < near.size(); ++a) {
        for (size_t b = a + 1; b < near.size(); ++b) {
            EXPECT_GT(Difference(near[a], near[b]), 0.03f)
                << "cars " << a << " and " << b << " look alike";
        }
    }
}

struct Surface {
    const char* name;
    const char* scene;
    // What the tyres throw up there (a group of the dust trail), or null for nothing.
    const char* thrown;
};

// The marks that the rear tyres have laid and that are still on the ground.
size_t MarkPoints(engine::Scene& scene, const char* kind) {
    size_t points = 0;
    const engine::SceneObject* marks = scene.Find(kind);
    std::vector<engine::TrailRenderer*> trails;
    if (marks != nullptr) {
        marks->CollectComponentsInChildren(trails);
    }
    for (const engine::TrailRenderer* trail : trails) {
        points += trail->Points().size();
    }
    return points;
}

// The player's car some seconds after the start, the autopilot at the wheel, on each road.
TEST_F(CochesOffscreenTest, ACarAtSpeedOnEachRoad) {
    engine::Random::Seed(3);
    content::SetPilotoAutomatico(true);
    piloto = content::ActivarPilotoAutomaticoEnCarreras(runtime);
    const Surface surfaces[] = {{"asfalto", "RALLY_4_ETAPA_1_CORCEGA", nullptr},
                                {"tierra", "RALLY_1_ETAPA_1_FINLANDIA", "Polvo"},
                                {"nieve", "RALLY_7_ETAPA_1_SUECIA", "Nieve"},
                                {"barro", "RALLY_0_ETAPA_1_GRAN_BRETANA", "Barro"}};
    for (const Surface& surface : surfaces) {
        runtime.GetLoader().Load(surface.scene);
        // The release comes at 11 s; then the car picks up speed.
        Run(24.0f);
        host->Step(kFrame);
        ASSERT_TRUE(host->Capture().Save(Picture(std::string("superficie_") + surface.name)))
            << surface.scene;
        const engine::SceneObject* car = runtime.ActiveScene().FindWithTag("Player");
        ASSERT_NE(car, nullptr) << surface.scene;
        EXPECT_GT(glm::length(car->GetComponent<engine::RigidBody>()->Velocity()), 15.0f)
            << surface.scene << ": at speed";
        engine::Scene& scene = runtime.ActiveScene();
        const engine::SceneObject* trail = scene.Find("EstelaRuedasTierra");
        if (surface.thrown == nullptr) {
            EXPECT_EQ(trail, nullptr) << surface.scene << ": no dust on asphalt";
            continue;
        }
        ASSERT_NE(trail, nullptr) << surface.scene << ": the tyres throw something up";
        for (const char* group : {"Polvo", "Nieve", "Barro"}) {
            EXPECT_EQ(trail->FindChild(group)->ActiveSelf(), group == std::string(surface.thrown))
                << surface.scene << ": " << group;
        }
        EXPECT_GT(MarkPoints(scene, "Surcos"), 20u) << surface.scene << ": ruts behind the car";
    }
}

}  // namespace
