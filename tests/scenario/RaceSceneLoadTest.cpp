/*
 * Loads every scene listed by content::RaceScenes() by its name and checks that it runs and that
 * its road and ground are where rays from above should find them. Each test instance takes one
 * entry and starts from its own runtime, which SetUp fills with the game's content before anything
 * is loaded. The ray test relies on the track's TrackInfo for the expected positions and on object
 * tags to tell road from ground.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/cars/CapasCoches.h"
#include "content/scenes/RaceScenes.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/storage/PreferencesStore.h"
#include "game/ads/EscenaIntermediaIntersticial.h"
#include "game/names/Nombres.h"
#include "tests/support/EstadoLimpio.h"

namespace content {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RaceSceneEntry.
inline void PrintTo(const RaceSceneEntry& entry, std::ostream* out) {
    *out << entry.name;
}

}  // namespace content

namespace {

namespace names = content::track_names;

class RaceSceneLoadTest : public rally_test::JuegoTestConParametro<content::RaceSceneEntry> {
  protected:
    void SetUp() override { content::RegisterContent(runtime_); }

    engine::Runtime runtime_;
    // Built from runtime_, so it must be declared after it.
    engine::HeadlessHost host_{runtime_, 0.02f};
};

TEST_P(RaceSceneLoadTest, LoadsByNameAndRuns) {
    ASSERT_TRUE(runtime_.GetLoader().Load(GetParam().name));
    host_.RunFor(2.0f);
    EXPECT_EQ(runtime_.GetLoader().ActiveSceneName(), GetParam().name);
    EXPECT_NE(runtime_.ActiveScene().Find(rally::nombres::kPuntoPlayer), nullptr);
    EXPECT_TRUE(runtime_.GetLoader().Has(rally::nombres::kEscenaIntersticial));
}

// What the scenery placement and the waypoints see when they look straight down: the road's
// surface on the road, the ground beside it, and the road just above the ground. The cars on
// the grid are not what they look for.
TEST_P(RaceSceneLoadTest, RaysFromAboveMeetTheRoadOnItAndTheGroundBesideIt) {
    runtime_.GetLoader().Load(GetParam().name);
    host_.Step();
    engine::Scene& scene = runtime_.ActiveScene();
    const content::TrackInfo& info = *scene.Find(names::kTrack)->GetComponent<content::TrackInfo>();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(scene);
    const std::string ground = scene.Find(rally::nombres::kTerreno)->Tag();
    // Every layer bit is set except the two car layers.
    const std::uint32_t not_cars =
        ~((1u << content::kLayerCarroceriaCoches) | (1u << content::kLayerRuedasCoches));
    // Keeps 3 m clear of both ends: a 100 m road is probed at 3, 28, 53 and 78 m.
    for (float d = 3.0f; d < info.Road().Length() - 3.0f; d += 25.0f) {
        const auto s = info.Road().At(d);
        engine::RaycastHit hit;
        const engine::Vec3 above(s.position.x, 200.0f, s.position.z);
        // A miss ends the test here, since the checks below read `hit`.
        ASSERT_TRUE(physics.Raycast(above, {0, -1, 0}, 1000.0f, hit, not_cars)) << d;
        ASSERT_NE(hit.object, nullptr);
        EXPECT_TRUE(hit.object->Tag() == rally::nombres::kAsfalto ||
                    hit.object->Tag() == rally::nombres::kTierra ||
                    hit.object->Tag() == rally::nombres::kNieve)
            << d << " hit " << hit.object->Name();
        EXPECT_NEAR(hit.point.y, s.position.y + content::RoadGeometry::kSurfaceLift, 0.05f) << d;
        const engine::Vec3 beside = s.position + s.right * 30.0f;
        const auto& nearest =
            info.Road().Samples()[static_cast<size_t>(info.Road().NearestSample(beside))];
        // Beside a straight stretch the nearest sample is about 30 m away, so the 20 m limit
        // leaves some room for bends.
        if (glm::length(nearest.position - beside) < 20.0f) {
            continue;  // another stretch of the road passes close by
        }
        ASSERT_TRUE(
            physics.Raycast({beside.x, 200.0f, beside.z}, {0, -1, 0}, 1000.0f, hit, not_cars))
            << d;
        EXPECT_EQ(hit.object->Tag(), ground) << d;
    }
}

// The scene name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(RegisteredRaceScenes, RaceSceneLoadTest,
                         ::testing::ValuesIn(content::RaceScenes()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
