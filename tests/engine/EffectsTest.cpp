/*
 * Checks particle systems and trails by running them in a headless frame loop and comparing
 * counts, positions and velocities with sums worked out by hand. Each test builds its component on
 * a fresh object of the active scene, then moves time on through the host, or directly with
 * `Simulate` where one particle is followed. The expected numbers rest on the fixed step of 0.02 s
 * given to the host.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

using engine::ParticleSystem;
using engine::TrailRenderer;
using engine::Vec3;

class EffectsTest : public ::testing::Test {
  protected:
    ParticleSystem& MakeSystem(ParticleSystem::Settings settings) {
        auto& object = runtime.ActiveScene().CreateObject("smoke");
        return object.AddComponent<ParticleSystem>(std::move(settings));
    }
    TrailRenderer& MakeTrail(TrailRenderer::Settings settings) {
        auto& object = runtime.ActiveScene().CreateObject("skid");
        return object.AddComponent<TrailRenderer>(std::move(settings));
    }
    engine::Runtime runtime;
    // Declared after `runtime`, which it refers to: members are built in this order and destroyed
    // in reverse, so the host never outlives its runtime.
    engine::HeadlessHost host{runtime, 0.02f};
};

TEST_F(EffectsTest, ParticlesAreEmittedAtTheirRateAndDieAtTheEndOfTheirLife) {
    ParticleSystem::Settings s;
    s.rate_over_time = 20.0f;
    s.lifetime = {1.0f, 1.0f};
    ParticleSystem& smoke = MakeSystem(s);
    // The simulation runs in the frame loop of a headless run.
    host.RunFor(0.5f);
    // 20 per second for 0.5 s makes 10; the margin of 1 allows for an emission falling just on
    // either side of a step.
    EXPECT_NEAR(smoke.ParticleCount(), 10, 1);
    host.RunFor(0.5f);
    EXPECT_NEAR(smoke.ParticleCount(), 20, 1);
    // Steady state: as many die as are born.
    host.RunFor(1.0f);
    EXPECT_NEAR(smoke.ParticleCount(), 20, 1);
    smoke.Stop();
    // One life of 1 s plus one step of 0.02 s, so that even the particle born just before `Stop`
    // has expired.
    host.RunFor(1.02f);
    EXPECT_EQ(smoke.ParticleCount(), 0);
    EXPECT_FALSE(smoke.IsAlive());
}

TEST_F(EffectsTest, ParticlesChangeSizeAndColourOverLifeAndFlyAlongTheEmitter) {
    ParticleSystem::Settings s;
    // With no steady emission the single particle from `Emit` is the only one, and a cone of 0
    // degrees fixes its direction.
    s.rate_over_time = 0.0f;
    s.lifetime = {2.0f, 2.0f};
    s.speed = {3.0f, 3.0f};
    s.cone_angle = 0.0f;
    s.size = {1.0f, 1.0f};
    s.end_size_factor = 3.0f;
    s.start_color = {1, 0, 0, 1};
    s.end_color = {0, 0, 1, 0};
    ParticleSystem& sparks = MakeSystem(s);
    sparks.Object().SetEulerAngles({0, 90, 0});
    sparks.Emit(1);
    // One second is half of the 2 s life, so every value is at its midpoint: the size factor goes
    // from 1 to 3 and gives 2, red falls from 1 to 0.5, and alpha does the same.
    sparks.Simulate(1.0f);
    ASSERT_EQ(sparks.ParticleCount(), 1);
    const auto& p = sparks.Particles()[0];
    EXPECT_NEAR(sparks.SizeOf(p), 2.0f, 1e-4f);
    const engine::Color c = sparks.ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.b, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    // Turned to face +x, it fires along +x.
    const Vec3 at = sparks.WorldPosition(p);
    // 3 m/s for 1 s.
    EXPECT_NEAR(at.x, 3.0f, 1e-3f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
}

// Dust from a moving wheel first runs on with it; a jump of the emitter (a car put back on the
// road) throws nothing ahead.
TEST_F(EffectsTest, ParticlesTakeTheirShareOfTheEmittersVelocity) {
    ParticleSystem::Settings s;
    s.rate_over_time = 50.0f;
    // No speed of their own, so any velocity the particles have comes from the emitter.
    s.speed = {0.0f, 0.0f};
    s.lifetime = {5.0f, 5.0f};
    s.inherit_velocity = 0.5f;
    ParticleSystem& dust = MakeSystem(s);
    for (int frame = 0; frame < 10; ++frame) {
        // 0.2 m in each 0.02 s step is 10 m/s, and the share of 0.5 leaves 5 m/s for the particle.
        dust.Object().SetPosition({0.0f, 0.0f, 0.2f * static_cast<float>(frame)});
        host.RunFor(0.02f);
    }
    ASSERT_GT(dust.ParticleCount(), 0);
    EXPECT_NEAR(dust.Particles().back().velocity.z, 5.0f, 0.01f) << "half of 10 m/s";
    // From 1.8 m to 500 m in one step would read as about 24,900 m/s; the newest particle must
    // take none of it.
    dust.Object().SetPosition({0.0f, 0.0f, 500.0f});
    host.RunFor(0.02f);
    EXPECT_NEAR(glm::length(dust.Particles().back().velocity), 0.0f, 1e-4f);
}

TEST_F(EffectsTest, CountIsCappedAndDeactivationClearsButGameTimeScaleZeroFreezes) {
    ParticleSystem::Settings s;
    s.rate_over_time = 1000.0f;
    s.max_particles = 30;
    ParticleSystem& dust = MakeSystem(s);
    // The rate asks for 200 particles in this time, so the cap of 30 is what decides.
    host.RunFor(0.2f);
    EXPECT_EQ(dust.ParticleCount(), 30);
    // Game time stops before the system does. The host still runs its 2 s, but the particles do
    // not age, so all 30 remain although nothing replaces them.
    runtime.GetClock().SetTimeScale(0.0f);
    dust.Stop();
    host.RunFor(2.0f);
    EXPECT_EQ(dust.ParticleCount(), 30);
    dust.Object().SetActive(false);
    EXPECT_EQ(dust.ParticleCount(), 0);
    EXPECT_FALSE(dust.IsPlaying());
    // Plays again when shown again.
    runtime.GetClock().SetTimeScale(1.0f);
    // Showing the object starts emission again even though `Stop` was called before it was hidden.
    dust.Object().SetActive(true);
    host.RunFor(0.1f);
    EXPECT_GT(dust.ParticleCount(), 0);
}

TEST_F(EffectsTest, OneShotSystemStopsEmittingAfterItsDuration) {
    ParticleSystem::Settings s;
    s.looping = false;
    s.duration = 0.5f;
    s.rate_over_time = 10.0f;
    // Longer than the whole 2 s run, so nothing dies and the count equals all that was emitted: 10
    // per second for 0.5 s is 5.
    s.lifetime = {5.0f, 5.0f};
    ParticleSystem& puff = MakeSystem(s);
    host.RunFor(2.0f);
    EXPECT_FALSE(puff.IsPlaying());
    EXPECT_NEAR(puff.ParticleCount(), 5, 1);
}

TEST_F(EffectsTest, TrailLaysPointsAsItsObjectMovesAndForgetsThemAfterItsTime) {
    TrailRenderer::Settings s;
    s.time = 0.5f;
    s.min_vertex_distance = 0.5f;
    s.start_width = 1.0f;
    s.end_width = 0.0f;
    TrailRenderer& skid = MakeTrail(s);
    engine::SceneObject& car = skid.Object();
    for (int i = 0; i < 10; ++i) {
        // The car ends at 2.25 m. Points can be laid at 0, 0.5, 1, 1.5 and 2 m, and the sixth is
        // the one that follows the car.
        car.SetPosition({0, 0, 0.25f * static_cast<float>(i)});
        host.Step();
    }
    // 2.25 m at one point per 0.5 m, plus the point riding on the car.
    EXPECT_GE(skid.Points().size(), 5u);
    EXPECT_LE(skid.Points().size(), 6u);
    EXPECT_EQ(skid.Points().back().position, Vec3(0, 0, 2.25f));
    std::vector<engine::RibbonPoint> ribbon;
    skid.BuildRibbon(Vec3(0, 10, 0), ribbon);
    ASSERT_EQ(ribbon.size(), skid.Points().size());
    // The ribbon runs from the oldest point to the car, so `start_width` belongs to its back and
    // the narrowing end to its front.
    EXPECT_LT(ribbon.front().width, ribbon.back().width);
    EXPECT_NEAR(ribbon.back().width, 1.0f, 1e-5f);
    // The car stands still: the old points fade out, the one on the car stays.
    host.RunFor(0.6f);
    EXPECT_LE(skid.Points().size(), 2u);
    // Driving on, it lays points again.
    for (int i = 1; i <= 4; ++i) {
        // Steps of exactly the minimum distance, from 2.75 to 4.25 m, so each one is far enough to
        // lay a point.
        car.SetPosition({0, 0, 2.25f + 0.5f * static_cast<float>(i)});
        host.Step();
    }
    EXPECT_GE(skid.Points().size(), 4u);
    EXPECT_EQ(skid.Points().back().position, Vec3(0, 0, 4.25f));
    // Without emission the point on the car goes too, so after the trail's 0.5 s nothing is left,
    // unlike the standstill above.
    skid.SetEmitting(false);
    host.RunFor(0.6f);
    EXPECT_TRUE(skid.Points().empty());
}

TEST_F(EffectsTest, HiddenTrailStartsAfreshWhenShownAgain) {
    TrailRenderer& skid = MakeTrail({});
    engine::SceneObject& car = skid.Object();
    for (int i = 0; i < 5; ++i) {
        car.SetPosition({static_cast<float>(i), 0, 0});
        host.Step();
    }
    EXPECT_GT(skid.Points().size(), 3u);
    car.SetActive(false);
    EXPECT_TRUE(skid.Points().empty());
    // Moved while hidden: had the trail kept its last point at x = 4, showing it again would draw
    // a streak of 46 m.
    car.SetPosition({50, 0, 0});
    car.SetActive(true);
    host.Step();
    for (const auto& point : skid.Points()) {
        EXPECT_EQ(point.position, Vec3(50, 0, 0));
    }
}

}  // namespace
