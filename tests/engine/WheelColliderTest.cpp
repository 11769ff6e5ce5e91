#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/FrictionCurve.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/terrain/TerrainData.h"
#include "tests/engine/PhysicsTestScene.h"

namespace {

using engine::FrictionCurve;
using engine::SceneObject;
using engine::Vec3;
using engine::WheelHit;
using physics_test::PhysicsScene;
using physics_test::TestCar;

TEST(FrictionCurveTest, SplineThroughExtremumAndAsymptote) {
    const FrictionCurve curve{0.2f, 1.0f, 0.6f, 0.6f, 2.0f};
    struct Case {
        float slip;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 0.0f},   {0.1f, 0.75f},  // the rising piece, flat at the extremum: 1 − (1 − t)²
        {0.2f, 1.0f},   {0.4f, 0.8f},   // half way from the extremum to the asymptote
        {0.6f, 0.6f},   {3.0f, 0.6f},   {-0.1f, -0.75f},
        {-0.4f, -0.8f}, {-9.0f, -0.6f}, {std::nanf(""), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.slip), c.expected, 1e-5f) << c.slip;
    }
    EXPECT_FLOAT_EQ(curve.Peak(), 1.0f);
    // The curve is flat at both points: a small step either side barely changes it.
    EXPECT_NEAR(curve.Evaluate(0.201f), curve.Evaluate(0.199f), 1e-4f);
    EXPECT_NEAR(curve.Evaluate(0.599f), 0.6f, 1e-4f);
}

class WheelColliderTest : public ::testing::Test, public PhysicsScene {
  protected:
    SceneObject& Flat() { return Ground(500.0f); }
    // Settles the car and returns it.
    TestCar Car(const Vec3& position = Vec3(0, 0.6f, 0), float yaw = 0.0f) {
        TestCar car = TestCar::Build(Scene(), position, yaw);
        RunFor(2.0f);
        return car;
    }
    // Drives with a torque until the forward speed reaches `speed`.
    void DriveUpTo(const TestCar& car, float speed, float torque = 600.0f) {
        car.Torque(torque);
        host.RunUntil([&] { return car.ForwardSpeed() >= speed; }, 30.0f);
    }
};

TEST_F(WheelColliderTest, CarAtRestSitsOnItsSuspensionWithoutCreeping) {
    SceneObject& ground = Flat();
    TestCar car = Car();
    ASSERT_EQ(car.Grounded(), 4);
    const Vec3 start = car.object->Position();
    float highest = start.y;
    float lowest = start.y;
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        highest = std::max(highest, car.object->Position().y);
        lowest = std::min(lowest, car.object->Position().y);
    }
    const Vec3 end = car.object->Position();
    EXPECT_LT(glm::length(Vec3(end.x - start.x, 0, end.z - start.z)), 0.05f);
    EXPECT_LT(highest - lowest, 0.005f);
    // Target position 0.5 of a 0.2 m travel: the wheel tops sit 0.1 + radius above the ground.
    EXPECT_NEAR(end.y, 0.44f, 0.02f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, ground.GetComponent<engine::BoxCollider>());
    EXPECT_NEAR(hit.force, 1200.0f * 9.81f / 4.0f, 300.0f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.forward_slip, 0.0f, 0.01f);
    EXPECT_NEAR(hit.sideways_slip, 0.0f, 0.01f);
    EXPECT_NEAR(car.wheels[2]->RotationSpeed(), 0.0f, 1.0f);
}

TEST_F(WheelColliderTest, DroppedCarSettlesWithoutBouncingOff) {
    Flat();
    TestCar car = TestCar::Build(Scene(), Vec3(0, 1.5f, 0));
    ASSERT_TRUE(host.RunUntil([&] { return car.Grounded() > 0; }, 3.0f));
    const float landing = car.object->Position().y;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        EXPECT_EQ(car.Grounded(), 4) << "step " << i;
        EXPECT_LT(car.object->Position().y, landing + 0.02f);
    }
    EXPECT_NEAR(car.object->Position().y, 0.44f, 0.02f);
    EXPECT_LT(car.Speed(), 0.05f);
}

TEST_F(WheelColliderTest, CarParkedOnASlopeHoldsStill) {
    SceneObject& slope = Flat();
    slope.SetEulerAngles(Vec3(5, 0, 0));
    TestCar car = Car(Vec3(0, 1.0f, 0));
    const Vec3 start = car.object->Position();
    RunFor(10.0f);
    EXPECT_LT(glm::distance(car.object->Position(), start), 0.05f);
    EXPECT_EQ(car.Grounded(), 4);
}

TEST_F(WheelColliderTest, MotorTorqueDrivesStraightAndWheelsRollForwards) {
    Flat();
    TestCar car = Car();
    car.Torque(400.0f);
    RunFor(5.0f);
    EXPECT_GT(car.object->Position().z, 20.0f);
    EXPECT_NEAR(car.object->Position().x, 0.0f, 0.2f);
    EXPECT_GT(car.object->Up().y, 0.99f);
    const float rolling_rpm = car.ForwardSpeed() / 0.34f * 60.0f / (2.0f * engine::math::kPi);
    for (engine::WheelCollider* wheel : car.wheels) {
        EXPECT_NEAR(wheel->RotationSpeed(), rolling_rpm, rolling_rpm * 0.15f);
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_GT(hit.forward_slip, 0.0f);
        EXPECT_NEAR(hit.forward_dir.z, 1.0f, 1e-3f);
    }
}

TEST_F(WheelColliderTest, TopSpeedIsWhereDragBalancesTheDrive) {
    Flat();
    TestCar car = Car();
    float top_speed[2] = {};
    const float drags[2] = {0.2f, 0.4f};
    for (int i = 0; i < 2; ++i) {
        car.body->SetDrag(drags[i]);
        car.Torque(200.0f);
        RunFor(30.0f);
        top_speed[i] = car.ForwardSpeed();
        // The drive of four wheels, 4 × torque / radius, against the drag m × drag × v.
        const float expected = 4.0f * 200.0f / (0.34f * 1200.0f * drags[i]);
        EXPECT_NEAR(top_speed[i], expected, expected * 0.15f) << drags[i];
    }
    EXPECT_LT(top_speed[1], top_speed[0] * 0.7f);
}

TEST_F(WheelColliderTest, SteeringRightTurnsTowardsPlusX) {
    Flat();
    TestCar car = Car();
    DriveUpTo(car, 10.0f);
    car.Torque(150.0f);
    car.Steer(15.0f);
    RunFor(2.0f);
    EXPECT_GT(car.object->Forward().x, 0.3f);
    EXPECT_GT(car.object->Position().x, 1.0f);
    car.Steer(-15.0f);
    RunFor(4.0f);
    EXPECT_LT(car.object->Forward().x, 0.0f);
}

TEST_F(WheelColliderTest, NegativeTorqueReversesWithNegativeRotationSpeed) {
    Flat();
    TestCar car = Car();
    car.Torque(-300.0f);
    RunFor(3.0f);
    EXPECT_LT(car.ForwardSpeed(), -2.0f);
    for (engine::WheelCollider* wheel : car.wheels) {
        EXPECT_LT(wheel->RotationSpeed(), 0.0f);
    }
}

TEST_F(WheelColliderTest, NoGripKeepsTheCarSlidingStraightWhenSteered) {
    Flat();
    TestCar car = Car();
    DriveUpTo(car, 15.0f);
    car.Torque(0.0f);
    car.Stiffness(0.0f, 0.0f);
    car.Steer(30.0f);
    const Vec3 heading = glm::normalize(car.body->Velocity());
    RunFor(1.0f);
    const Vec3 now = glm::normalize(car.body->Velocity());
    EXPECT_GT(glm::dot(heading, now), 0.999f);
    EXPECT_NEAR(car.Speed(), 15.0f, 0.5f);
    // With the grip back the car turns again, then rolls straight on its wheels.
    car.Stiffness(1.0f, 1.0f);
    RunFor(1.0f);
    EXPECT_LT(glm::dot(heading, glm::normalize(car.body->Velocity())), 0.95f);
    car.Steer(0.0f);
    RunFor(2.0f);
    EXPECT_GT(car.object->Up().y, 0.99f);
    EXPECT_EQ(car.Grounded(), 4);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_LT(std::abs(hit.sideways_slip), 0.02f);
}

struct Turn {
    float front_slip;  // radians, absolute
    float radius;      // metres
};

// A steady gentle right turn at 10 m/s with a given sideways stiffness.
Turn TurnWithSidewaysStiffness(float sideways_stiffness) {
    PhysicsScene game;
    game.Ground(500.0f);
    TestCar car = TestCar::Build(game.Scene(), Vec3(0, 0.6f, 0));
    game.RunFor(1.0f);
    car.Stiffness(1.0f, sideways_stiffness);
    car.Torque(600.0f);
    game.host.RunUntil([&] { return car.ForwardSpeed() >= 10.0f; }, 30.0f);
    car.Torque(40.0f);
    car.Steer(5.0f);
    game.RunFor(2.0f);
    WheelHit hit;
    car.wheels[0]->GetGroundHit(hit);
    return {std::abs(hit.sideways_slip), car.Speed() / car.body->AngularVelocity().y};
}

TEST(WheelGripTest, LowerSidewaysStiffnessSlidesMore) {
    const Turn grippy = TurnWithSidewaysStiffness(1.5f);
    const Turn slippery = TurnWithSidewaysStiffness(0.5f);
    EXPECT_GT(slippery.front_slip, grippy.front_slip * 1.5f);
    EXPECT_GT(slippery.radius, grippy.radius * 1.3f);
    // The wheels' geometry alone would give wheelbase / tan(5°) = 30 m.
    EXPECT_GT(grippy.radius, 29.0f);
    EXPECT_LT(grippy.radius, 45.0f);
}

// A car sliding sideways, its rear tyres' own grip `rear_grip` times the front ones': its
// sideways speed after a quarter of a second.
float SidewaysSpeedAfterASlide(float rear_grip) {
    PhysicsScene game;
    game.Ground(500.0f);
    TestCar car = TestCar::Build(game.Scene(), Vec3(0, 0.6f, 0));
    game.RunFor(1.0f);
    car.wheels[2]->SetSidewaysGrip(rear_grip);
    car.wheels[3]->SetSidewaysGrip(rear_grip);
    car.body->SetVelocity(car.object->Right() * 8.0f);
    game.RunFor(0.25f);
    return glm::dot(car.body->Velocity(), car.object->Right());
}

// Rear tyres that hold twice as hard stop a slide sooner; without grip the car slides on; a
// negative grip counts as none.
TEST(WheelGripTest, RearTyresOwnGripScalesHowHardTheyHold) {
    const float none = SidewaysSpeedAfterASlide(0.0f);
    const float even = SidewaysSpeedAfterASlide(1.0f);
    const float firm = SidewaysSpeedAfterASlide(2.0f);
    EXPECT_LT(even, none - 0.5f);
    EXPECT_LT(firm, even - 0.5f);
    PhysicsScene game;
    TestCar car = TestCar::Build(game.Scene(), Vec3(0, 0.6f, 0));
    car.wheels[2]->SetSidewaysGrip(-1.0f);
    EXPECT_EQ(car.wheels[2]->SidewaysGrip(), 0.0f);
}

TEST_F(WheelColliderTest, FullLockAtModerateSpeedDoesNotRollTheCar) {
    Flat();
    TestCar car = Car();
    DriveUpTo(car, 15.0f, 800.0f);
    car.Steer(30.0f);
    car.Torque(300.0f);
    float lowest_up = 1.0f;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        lowest_up = std::min(lowest_up, car.object->Up().y);
    }
    EXPECT_GT(lowest_up, 0.9f);
    EXPECT_GE(car.Grounded(), 3);
    // Slides back into line once the wheels are straight.
    car.Steer(0.0f);
    RunFor(3.0f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_LT(std::abs(hit.sideways_slip), 0.05f);
}

TEST_F(WheelColliderTest, CarTakenOutAndBackDrivesAgainAndCanBeDestroyed) {
    Flat();
    TestCar car = Car();
    car.object->SetActive(false);
    EXPECT_EQ(car.wheels[0]->AttachedBody(), nullptr);
    EXPECT_EQ(car.Grounded(), 0);
    RunFor(0.5f);
    car.object->SetActive(true);
    car.Torque(400.0f);
    RunFor(2.0f);
    EXPECT_EQ(car.wheels[0]->AttachedBody(), car.body);
    EXPECT_EQ(car.Grounded(), 4);
    EXPECT_GT(car.ForwardSpeed(), 3.0f);
    // Destroyed while driving: the world lets go of the car and goes on.
    Scene().Destroy(*car.object);
    RunFor(0.5f);
    engine::RaycastHit hit;
    EXPECT_TRUE(World().Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 20.0f, hit));
    EXPECT_EQ(hit.object->Name(), "Ground");
}

TEST_F(WheelColliderTest, CarRestsOnAHeightField) {
    engine::TerrainData terrain(65, 128.0f);
    for (int z = 0; z < 65; ++z) {
        for (int x = 0; x < 65; ++x) {
            terrain.SetHeightAt(x, z, 3.0f + 0.5f * std::sin(0.1f * static_cast<float>(x)));
        }
    }
    SceneObject& land = Scene().CreateObject("Land");
    land.SetPosition(Vec3(-64, 0, -64));
    land.AddComponent<engine::HeightFieldCollider>(terrain);
    TestCar car = Car(Vec3(0, 4.5f, 0));
    const Vec3 start = car.object->Position();
    RunFor(5.0f);
    EXPECT_EQ(car.Grounded(), 4);
    EXPECT_LT(glm::distance(car.object->Position(), start), 0.1f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(&hit.collider->Object(), &land);
}

TEST_F(WheelColliderTest, WorldPoseFollowsSuspensionSteeringAndSpin) {
    Flat();
    TestCar car = Car();
    car.Steer(20.0f);
    Steps(1);
    Vec3 position;
    engine::Quat rotation;
    car.wheels[0]->GetWorldPose(position, rotation);
    // On the ground, the wheel's centre sits one radius above it.
    EXPECT_NEAR(position.y, 0.34f, 0.01f);
    EXPECT_NEAR(position.x, car.object->TransformPoint(Vec3(-0.8f, 0, 1.3f)).x, 0.01f);
    const Vec3 forward = rotation * Vec3(0, 0, 1);
    const Vec3 axle = rotation * Vec3(1, 0, 0);
    EXPECT_NEAR(std::atan2(axle.x, -axle.z) * engine::math::kRadToDeg, 90.0f - 20.0f, 1.0f);
    EXPECT_GT(forward.x, 0.0f);
    // In the air the wheel hangs at full travel.
    car.body->Teleport(Vec3(0, 20, 0), engine::math::Identity());
    Steps(1);
    car.wheels[0]->GetWorldPose(position, rotation);
    EXPECT_FALSE(car.wheels[0]->IsGrounded());
    EXPECT_NEAR(position.y, car.object->Position().y - 0.2f, 0.01f);
}

// Tyres roll on the ground and on loose things lying on it, but never on another car: two cars
// that touch meet body to body, and a wheel of one that dips over the other neither stands it up
// on that body nor grips it.
TEST_F(WheelColliderTest, WheelsStandOnALooseCrateButNeverOnAnotherCar) {
    for (const bool other_car : {true, false}) {
        PhysicsScene scene;
        scene.Ground(50.0f);
        SceneObject* below = nullptr;
        if (other_car) {
            below = TestCar::Build(scene.Scene(), Vec3(0, 0.6f, 0)).object;
        } else {
            below = &scene.Box("Crate", Vec3(0, 0.6f, 0), Vec3(1.8f, 0.6f, 4.0f));
            below->AddComponent<engine::RigidBody>(1200.0f);
        }
        scene.RunFor(1.0f);
        // Just above the roof: the wheels reach it, the body does not.
        TestCar car = TestCar::Build(scene.Scene(), below->Position() + Vec3(0, 0.75f, 0));
        int on_below = 0;
        for (int i = 0; i < 50; ++i) {
            scene.Steps(1);
            for (engine::WheelCollider* wheel : car.wheels) {
                WheelHit hit;
                on_below += wheel->GetGroundHit(hit) && &hit.collider->Object() == below ? 1 : 0;
            }
        }
        if (other_car) {
            EXPECT_EQ(on_below, 0) << "no wheel stands on the other car";
        } else {
            EXPECT_GT(on_below, 150) << "the wheels stand on the crate";
        }
    }
}

}  // namespace

namespace {

// A car coasting at 20 m/s on a drag of 0.4 (8 m/s² at first), its drag acting through its
// tyres up to `at_ground` m/s²: the front tyres' share of the load a quarter second in.
float FrontShareWhileCoasting(float at_ground) {
    PhysicsScene game;
    game.Ground(500.0f);
    TestCar car = TestCar::Build(game.Scene(), Vec3(0, 0.6f, 0));
    game.RunFor(1.0f);
    car.body->SetDragAtGround(at_ground);
    car.body->SetVelocity(car.object->Forward() * 20.0f);
    car.body->SetDrag(0.4f);
    game.RunFor(0.25f);
    float front = 0.0f;
    float all = 0.0f;
    for (int i = 0; i < 4; ++i) {
        WheelHit hit;
        if (car.wheels[i]->GetGroundHit(hit)) {
            all += hit.force;
            front += i < 2 ? hit.force : 0.0f;
        }
    }
    return all > 0.0f ? front / all : 0.0f;
}

}  // namespace

// Drag at the centre of mass slows the car level; the same drag acting through the tyres pitches
// it onto its front wheels, as engine braking does; a bad value counts as none.
TEST(WheelGripTest, DragThroughTheTyresLoadsTheFrontWheels) {
    const float level = FrontShareWhileCoasting(0.0f);
    const float pitched = FrontShareWhileCoasting(6.0f);
    EXPECT_NEAR(level, 0.5f, 0.03f);
    EXPECT_GT(pitched, level + 0.04f);
    PhysicsScene game;
    TestCar car = TestCar::Build(game.Scene(), Vec3(0, 0.6f, 0));
    car.body->SetDragAtGround(std::nanf(""));
    EXPECT_EQ(car.body->DragAtGround(), 0.0f);
    car.body->SetDragAtGround(-2.0f);
    EXPECT_EQ(car.body->DragAtGround(), 0.0f);
}
