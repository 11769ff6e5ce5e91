#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/track/TrackBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/terrain/TerrainData.h"
#include "game/ai/ControlCocheIA.h"
#include "game/race/GestionarSalida.h"
#include "game/race/VigilanciaLimitesMundo.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/EstadoLimpio.h"

namespace {

using rally::VigilanciaLimitesMundo;

constexpr float kFrame = 0.02f;
constexpr int kDirections = 8;
constexpr float kDriveFor = 15.0f;

struct Drive {
    bool out_of_world = false;
    // How near the car came to the terrain's sides, m.
    float nearest_side = 1e9f;
};

// A race scene with the player's car released on its start, driven flat out with the
// accelerator key and no steering, as a player who leaves the road and keeps going.
class BordeMundoTest : public rally_test::JuegoTestConParametro<std::string> {
  protected:
    void SetUp() override {
        engine::Random::Seed(17);
        content::RegisterContent(runtime_);
        runtime_.GetLoader().Load(GetParam());
        host_.Step();
        auto* salida = runtime_.ActiveScene().FindScript<rally::GestionarSalida>();
        ASSERT_NE(salida, nullptr);
        ASSERT_TRUE(host_.RunUntil([&] { return salida->salida_permitida; }, 15.0f));
        player_ = rally::ControlCocheIA::BuscarCochePlayer(runtime_.ActiveScene());
        const engine::SceneObject* terrain = runtime_.ActiveScene().Find("Terrain");
        ASSERT_NE(player_, nullptr);
        ASSERT_NE(terrain, nullptr);
        terrain_ = terrain->GetComponent<engine::TerrainRenderer>()->Data();
        start_ = player_->Position();
        heading_ = player_->Rotation();
    }

    bool AnyCarOut() {
        for (engine::SceneObject* car : runtime_.ActiveScene().FindAllWithTag("Player")) {
            if (car == player_ &&
                VigilanciaLimitesMundo::FueraDelMundo(*terrain_, engine::Vec3(0.0f),
                                                      VigilanciaLimitesMundo::CentroCoche(*car))) {
                return true;
            }
        }
        for (auto* ia : runtime_.ActiveScene().FindAllScripts<rally::ControlCocheIA>()) {
            if (VigilanciaLimitesMundo::FueraDelMundo(
                    *terrain_, engine::Vec3(0.0f),
                    VigilanciaLimitesMundo::CentroCoche(ia->Object()))) {
                return true;
            }
        }
        return false;
    }

    Drive DriveOff(int direction) {
        const engine::Quat turn =
            engine::math::Euler(0.0f, 360.0f / kDirections * static_cast<float>(direction), 0.0f);
        player_->GetComponent<engine::RigidBody>()->Teleport(start_, turn * heading_);
        engine::Input::InjectKey(engine::Key::Up, true);
        Drive drive;
        host_.RunUntil(
            [&] {
                const engine::Vec3 p = player_->Position();
                const float size = content::TrackBuilder::kTerrainSize;
                drive.nearest_side =
                    std::min({drive.nearest_side, p.x, p.z, size - p.x, size - p.z});
                drive.out_of_world = drive.out_of_world || AnyCarOut();
                return false;
            },
            kDriveFor);
        engine::Input::InjectKey(engine::Key::Up, false);
        return drive;
    }

    engine::Runtime runtime_;
    engine::HeadlessHost host_{runtime_, kFrame};
    engine::SceneObject* player_ = nullptr;
    const engine::TerrainData* terrain_ = nullptr;
    engine::Vec3 start_{0.0f};
    engine::Quat heading_ = engine::math::Identity();
};

// Flat out off the road in eight directions: the car crosses the open ground to the wall at the
// world's edge and stays in the world; no car of the race ever drops below the ground.
TEST_P(BordeMundoTest, ACarDrivenStraightOffTheRoadStaysInTheWorld) {
    float nearest_side = 1e9f;
    for (int direction = 0; direction < kDirections; ++direction) {
        SCOPED_TRACE("direction " + std::to_string(direction * 45) + " degrees off the road");
        const Drive drive = DriveOff(direction);
        EXPECT_FALSE(drive.out_of_world);
        nearest_side = std::min(nearest_side, drive.nearest_side);
    }
    auto* watch = runtime_.ActiveScene().FindScript<VigilanciaLimitesMundo>();
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(watch->Recolocaciones(), 0) << "no car had to be put back from below the ground";
    if (GetParam().rfind("CIRCUITO", 0) == 0) {
        // A circuit has no boundary volumes: the car crosses the open ground to the wall.
        EXPECT_LT(nearest_side, 10.0f) << "the car reached the wall at the world's edge";
    }
}

// A car that still gets below the ground (here: placed there) is back on the road a step later,
// the player's at his last safe pose and every computer car on its route.
TEST_P(BordeMundoTest, ACarBelowTheGroundIsPutBackOnTheRoadAtOnce) {
    std::vector<engine::SceneObject*> cars{player_};
    for (auto* ia : runtime_.ActiveScene().FindAllScripts<rally::ControlCocheIA>()) {
        cars.push_back(&ia->Object());
    }
    for (engine::SceneObject* car : cars) {
        const engine::Vec3 p = car->Position();
        const float ground = terrain_->SampleHeight(p.x, p.z);
        car->GetComponent<engine::RigidBody>()->Teleport({p.x, ground - 3.0f, p.z},
                                                         car->Rotation());
    }
    host_.Step();
    host_.Step();
    EXPECT_FALSE(AnyCarOut());
    auto* watch = runtime_.ActiveScene().FindScript<VigilanciaLimitesMundo>();
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(watch->Recolocaciones(), static_cast<int>(cars.size()));
    EXPECT_LT(glm::distance(player_->Position(), start_), 2.0f)
        << "the player is back at his start, his only safe pose yet";
}

INSTANTIATE_TEST_SUITE_P(Scenes, BordeMundoTest,
                         ::testing::Values("CIRCUITO_RALLYCROSS_1", "RALLY_0_ETAPA_1_GRAN_BRETANA"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
