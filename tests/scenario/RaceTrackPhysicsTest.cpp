/*
 * Drives a plain box car over the game's registered tracks to check that physics and track volumes
 * work together: the car rests on the road, and it enters the checkpoints and finish it should and
 * no boundary. Each test loads a scene, puts Witness scripts on the volumes of interest, swaps the
 * spawned cars for its own box and lets Driver push it along the centre line. Witness counters are
 * read once the run has reached a chosen distance along the road.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/track/RoadGeometry.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneScript.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/PreferencesStore.h"
#include "game/names/Nombres.h"
#include "tests/support/EstadoLimpio.h"

namespace {

namespace names = content::track_names;
using engine::Vec3;

// Counts what enters the volume of its object.
class Witness : public engine::SceneScript {
  public:
    // Counts every entry whatever the collider, so entering the same volume twice gives 2.
    void OnVolumeEntered(engine::Collider&) override { ++entered; }
    int entered = 0;
};

// Keeps a body driving along the road's centre line at a steady speed.
class Driver : public engine::SceneScript {
  public:
    // Keeps a reference to the scene's TrackInfo, so it must not be used after that scene is gone.
    explicit Driver(const content::TrackInfo& info) : info_(info) {}
    void PhysicsTick() override {
        auto* body = GetComponent<engine::RigidBody>();
        const Vec3 p = Object().Position();
        const auto& here =
            info_.Road().Samples()[static_cast<size_t>(info_.Road().NearestSample(p))];
        // A position along the road taken from the nearest sample, not a running total; on a
        // circuit it starts again from the beginning of the road after a lap.
        travelled = here.distance;
        // Aiming 12 m ahead makes the car follow bends and, if it has drifted aside, brings it
        // back to the centre line.
        const Vec3 target = info_.Road().At(here.distance + 12.0f).position;
        Vec3 heading = target - p;
        heading.y = 0.0f;
        const Vec3 v = glm::normalize(heading) * 20.0f;
        // The vertical speed is kept, so the car can still fall and settle on the road.
        body->SetVelocity({v.x, body->Velocity().y, v.z});
        // Cancels any spin from contacts; the box is steered by its velocity alone.
        body->SetAngularVelocity(Vec3(0.0f));
    }
    float travelled = 0.0f;

  private:
    const content::TrackInfo& info_;
};

class RaceTrackPhysicsTest : public rally_test::JuegoTest {
  protected:
    void Load(const char* scene_name) {
        content::RegisterContent(runtime_);
        runtime_.GetLoader().Load(scene_name);
        host_.Step();
    }
    engine::Scene& Scene() { return runtime_.ActiveScene(); }
    const content::TrackInfo& Info() {
        return *Scene().Find(names::kTrack)->GetComponent<content::TrackInfo>();
    }
    // A car-sized box at the player's start point, in place of the cars that race setup put on
    // the grid (taken out of the world at once, so none of them touches a volume).
    engine::SceneObject& AddCar() {
        // The bound is inclusive: there is one more car tag than kCochesIA.
        for (int car = 0; car <= rally::nombres::kCochesIA; ++car) {
            const std::string tag = rally::nombres::TagCoche(car);
            for (engine::SceneObject* spawned : Scene().FindAllWithTag(tag)) {
                spawned->SetActive(false);
            }
        }
        engine::SceneObject& car = Scene().CreateObject("Coche");
        // The spawned player's car may carry this tag too, which is one more reason to switch the
        // others off first.
        car.SetTag(rally::nombres::kTagPlayer);
        const engine::SceneObject& start = *Scene().Find(rally::nombres::kPuntoPlayer);
        car.SetPositionAndRotation(start.Position() + Vec3(0.0f, 0.3f, 0.0f), start.Rotation());
        // Half of the 1.2 m height is the 0.6 m at which the resting car's centre is expected
        // above the road surface.
        car.AddComponent<engine::BoxCollider>(Vec3(1.8f, 1.2f, 4.2f));
        car.AddComponent<engine::RigidBody>(1200.0f);
        return car;
    }

    engine::Runtime runtime_;
    engine::HeadlessHost host_{runtime_, 0.02f};
};

TEST_F(RaceTrackPhysicsTest, CarRestsOnTheRoadAtTheStart) {
    Load("RALLY_0_ETAPA_1_GRAN_BRETANA");
    engine::SceneObject& car = AddCar();
    host_.RunFor(3.0f);
    const auto s = Info().Road().At(Info().StartDistance());
    EXPECT_NEAR(car.Position().y - (s.position.y + content::RoadGeometry::kSurfaceLift), 0.6f,
                0.1f);
    EXPECT_LT(glm::length(car.GetComponent<engine::RigidBody>()->Velocity()), 0.1f);
}

TEST_F(RaceTrackPhysicsTest, CarDrivenRoundTheCircuitMeetsOnlyTheActiveCheckpoints) {
    Load("CIRCUITO_RALLYCROSS_0");
    // Indexed by chain, then by checkpoint in the order of the chain's children.
    std::vector<std::vector<Witness*>> witnesses;
    for (int car = 0; car <= rally::nombres::kCochesIA; ++car) {
        const std::string tag = rally::nombres::TagCoche(car);
        engine::SceneObject* chain = Scene().Find(names::kChainPrefix + tag);
        ASSERT_NE(chain, nullptr) << tag;
        witnesses.emplace_back();
        for (engine::SceneObject* checkpoint : chain->Children()) {
            witnesses.back().push_back(&checkpoint->AddScript<Witness>());
        }
    }
    engine::SceneObject& car = AddCar();
    // A tag of no chain: every chain's checkpoints see it alike, and none counts it.
    car.SetTag("Untagged");
    auto& driver = car.AddScript<Driver>(Info());
    const float lap = Info().Road().Length();
    // Past the first checkpoint (a third of a lap beyond the line) and on to two thirds.
    const float stop = std::fmod(Info().FinishDistance() + 0.6f * lap, lap);
    // A window of 10 m either side is used because `travelled` moves in steps from sample to
    // sample.
    ASSERT_TRUE(host_.RunUntil([&] { return std::abs(driver.travelled - stop) < 10.0f; }, 60.0f));
    for (const auto& chain : witnesses) {
        // Only the first checkpoint of each chain may have seen the car, and once.
        EXPECT_EQ(chain[0]->entered, 1);
        for (size_t k = 1; k < chain.size(); ++k) {
            EXPECT_EQ(chain[k]->entered, 0) << k;
        }
    }
}

TEST_F(RaceTrackPhysicsTest, CarDrivenThroughTheFinishEntersItOnceAndNoBoundary) {
    Load("RALLY_0_ETAPA_1_GRAN_BRETANA");
    Witness& finish = Scene().Find(names::kFinish)->AddScript<Witness>();
    int boundary_hits = 0;
    std::vector<Witness*> boundaries;
    for (engine::SceneObject* volume : Scene().Find(names::kBoundaries)->Children()) {
        boundaries.push_back(&volume->AddScript<Witness>());
    }
    engine::SceneObject& car = AddCar();
    // From 200 m before the finish to 40 m past it.
    const float from = Info().FinishDistance() - 200.0f;
    const auto pose = Info().Road().At(from);
    // Moves the car from the start point before any step is run, so it enters nothing on the way.
    // Placed 1 m up, it drops onto the road.
    car.SetPositionAndRotation(pose.position + Vec3(0.0f, 1.0f, 0.0f),
                               engine::math::LookRotation(pose.forward));
    auto& driver = car.AddScript<Driver>(Info());
    // The 240 m take about 12 s at 20 m/s, well within the limit. Ending 40 m past the line lets
    // the whole 4.2 m box pass through the finish.
    ASSERT_TRUE(
        host_.RunUntil([&] { return driver.travelled > Info().FinishDistance() + 40.0f; }, 30.0f));
    EXPECT_EQ(finish.entered, 1);
    for (const Witness* w : boundaries) {
        boundary_hits += w->entered;
    }
    EXPECT_EQ(boundary_hits, 0);
}

}  // namespace
