/*
 * Checks which events the physics sends to scripts when bodies enter trigger volumes or hit
 * something. Each test builds a small scene, puts a Witness on the objects of interest, runs
 * simulated time and then reads what the Witness collected. The tests cover one report per entry,
 * silence while a volume is switched off, and impacts described from the view of the object that
 * receives them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/PhysicsTestScene.h"

namespace {

using engine::BoxCollider;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vec3;
using physics_test::PhysicsScene;
using physics_test::Witness;

// The PhysicsScene base belongs to the test object, so each test starts with an empty world.
class PhysicsEventsTest : public ::testing::Test, public PhysicsScene {
  protected:
    // A thin volume across the z axis at z = 20, tall enough that a falling body stays in reach.
    Witness& Gate(float thickness = 1.0f) {
        // The height of 400 spans y from -200 to 200. A runner that starts at 100 falls about 78
        // in four seconds, so it is still in reach.
        SceneObject& gate = Box("Gate", Vec3(0, 0, 20), Vec3(20, 400, thickness));
        gate.GetComponent<BoxCollider>()->SetTrigger(true);
        // Gate returns the script, so the object is kept here for tests that switch the volume
        // off. A second call replaces it.
        gate_ = &gate;
        return gate.AddScript<Witness>();
    }
    RigidBody& Runner(float radius, const Vec3& velocity) {
        SceneObject& ball = Ball("Runner", Vec3(0, 100, 0), radius);
        ball.SetTag("Player");
        RigidBody& body = *ball.GetComponent<RigidBody>();
        body.SetVelocity(velocity);
        return body;
    }
    SceneObject* gate_ = nullptr;
};

TEST_F(PhysicsEventsTest, VolumeReportsOneEntryPerPassAndAgainAfterLeaving) {
    Witness& gate = Gate();
    RigidBody& runner = Runner(0.5f, Vec3(0, 0, 10));
    RunFor(4.0f);
    ASSERT_EQ(gate.entered.size(), 1u);
    EXPECT_TRUE(gate.entered[0]->Object().CompareTag("Player"));
    EXPECT_EQ(gate.entered[0]->AttachedBody(), &runner);
    // This also clears the fall speed gained so far, so the way back begins with a fresh fall and
    // still meets the volume.
    runner.SetVelocity(Vec3(0, 0, -10));
    RunFor(4.0f);
    EXPECT_EQ(gate.entered.size(), 2u);
}

TEST_F(PhysicsEventsTest, StayingInsideAVolumeDoesNotRepeat) {
    Ground();
    SceneObject& zone = Box("Zone", Vec3(0, 1, 0), Vec3(10, 2, 10));
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    Witness& witness = zone.AddScript<Witness>();
    // The ball starts inside the zone, so being there from the beginning counts as the one entry.
    Ball("Resting", Vec3(0, 0.5f, 0), 0.5f);
    RunFor(3.0f);
    EXPECT_EQ(witness.entered.size(), 1u);
}

TEST_F(PhysicsEventsTest, FastBodyThroughAThinVolumeReportsOnce) {
    // At 50 steps a second, a speed of 150 moves the ball 3 units per step, from z = 18 to z = 21.
    // No step ends inside the volume, which runs from 19.5 to 20.5, so checking end positions
    // alone would miss it.
    for (float speed : {60.0f, 150.0f}) {
        SCOPED_TRACE(speed);
        Witness& gate = Gate(1.0f);
        RigidBody& runner = Runner(0.1f, Vec3(0, 0, speed));
        RunFor(1.0f);
        EXPECT_EQ(gate.entered.size(), 1u);
        // The next round puts a new gate and runner in the same places, so the old pair is taken
        // out first.
        runner.Object().SetActive(false);
        gate_->SetActive(false);
    }
}

TEST_F(PhysicsEventsTest, DeactivatedVolumeReportsNothingUntilItIsBack) {
    Witness& gate = Gate();
    RigidBody& runner = Runner(0.5f, Vec3(0, 0, 10));
    gate_->SetActive(false);
    // The runner passes z = 20 after two seconds and is near z = 40 when the volume comes back, so
    // the return trip gives the only entry.
    RunFor(4.0f);
    EXPECT_TRUE(gate.entered.empty());
    gate_->SetActive(true);
    runner.SetVelocity(Vec3(0, 0, -10));
    RunFor(4.0f);
    EXPECT_EQ(gate.entered.size(), 1u);
    // A disabled volume collider is as silent as an inactive object.
    gate_->GetComponent<BoxCollider>()->SetEnabled(false);
    runner.SetVelocity(Vec3(0, 0, 10));
    RunFor(4.0f);
    EXPECT_EQ(gate.entered.size(), 1u);
}

TEST_F(PhysicsEventsTest, LandingReportsOneImpactWithTheSpeedOfTheHit) {
    SceneObject& ground = Ground();
    Witness& floor = ground.AddScript<Witness>();
    SceneObject& ball = Ball("Ball", Vec3(0, 5, 0), 0.5f);
    Witness& witness = ball.AddScript<Witness>();
    RunFor(3.0f);
    ASSERT_EQ(witness.impacts.size(), 1u);
    const engine::Impact& impact = witness.impacts[0];
    // The centre falls from 5 to 0.5, so the expected speed is the root of 2 * 9.81 * 4.5, about
    // 9.4.
    EXPECT_NEAR(impact.relative_speed, std::sqrt(2.0f * 9.81f * 4.5f), 0.5f);
    EXPECT_EQ(impact.other_object, &ground);
    // The ground has a collider but no rigid body.
    EXPECT_EQ(impact.other_body, nullptr);
    EXPECT_EQ(&impact.collider->Object(), &ball);
    // The normal points towards the object that is told: up for the ball, down for the ground.
    EXPECT_GT(impact.normal.y, 0.9f);
    EXPECT_NEAR(impact.point.y, 0.0f, 0.1f);
    // The static side hears of it too, from its own point of view.
    ASSERT_EQ(floor.impacts.size(), 1u);
    EXPECT_EQ(floor.impacts[0].other_object, &ball);
    EXPECT_LT(floor.impacts[0].normal.y, -0.9f);
}

TEST_F(PhysicsEventsTest, TwoBodiesMeetingBothHearTheirRelativeSpeed) {
    SceneObject& left = Ball("Left", Vec3(-3, 100, 0), 0.5f);
    // Three times the mass of the left ball, which must not change the speed reported.
    SceneObject& right = Ball("Right", Vec3(3, 100, 0), 0.5f, 3.0f);
    left.GetComponent<RigidBody>()->SetVelocity(Vec3(6, 0, 0));
    right.GetComponent<RigidBody>()->SetVelocity(Vec3(-4, 0, 0));
    Witness& a = left.AddScript<Witness>();
    Witness& b = right.AddScript<Witness>();
    RunFor(1.5f);
    ASSERT_EQ(a.impacts.size(), 1u);
    ASSERT_EQ(b.impacts.size(), 1u);
    // The closing speed is 6 + 4 = 10. Both balls fall alike, so gravity adds nothing to it.
    EXPECT_NEAR(a.impacts[0].relative_speed, 10.0f, 0.3f);
    EXPECT_NEAR(b.impacts[0].relative_speed, 10.0f, 0.3f);
    EXPECT_EQ(a.impacts[0].other_body, right.GetComponent<RigidBody>());
    EXPECT_EQ(b.impacts[0].other_object, &left);
    EXPECT_LT(a.impacts[0].normal.x, -0.9f);
    EXPECT_GT(b.impacts[0].normal.x, 0.9f);
}

}  // namespace
