// A loaded track driven the way the game's scripts drive: a driver script sets the motor torque
// every physics step and the body's drag every frame; the scene's scripts place the car with a
// ray at start, count passes through a finish volume and hear the crash into the end wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ObjectTemplate.h"
#include "tests/engine/PhysicsTestScene.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using physics_test::TestCar;

// Tests set pedal and steer and read the other public fields. The speed measured in PhysicsTick
// also feeds the drag set in Tick.
class Driver : public engine::SceneScript {
  public:
    void OnBegin() override {
        car_ = TestCar{&Object(), GetComponent<engine::RigidBody>(), {}};
        // The car's first four children must be its wheels, in this order, since they are picked
        // by index.
        for (int i = 0; i < 4; ++i) {
            car_.wheels[i] = Object().Child(i)->GetComponent<engine::WheelCollider>();
        }
        // Drop onto the ground below the start, as a race puts its cars on the grid.
        engine::RaycastHit hit;
        if (engine::PhysicsWorld::Of(GetScene())
                .Raycast(Object().Position(), Vec3(0, -1, 0), 1000.0f, hit)) {
            placed_on = hit.object;
            // The ground's top is at y = 0, so a car created at y = 3 restarts at y = 0.5 and
            // falls the rest of the way onto its wheels.
            car_.body->Teleport(hit.point + Vec3(0, 0.5f, 0), Object().Rotation());
        }
    }
    void Tick() override {
        car_.Steer(steer * 25.0f);
        // Drag grows with speed but has a floor of 0.15, which holds up to a speed of 45. At 60 it
        // would be 0.2.
        car_.body->SetDrag(std::max(speed / 300.0f, 0.15f));
    }
    void PhysicsTick() override {
        speed = glm::length(car_.body->Velocity());
        // speed is a length and has no sign, so the direction of travel is taken from the spin of
        // one wheel.
        const bool rolling_forwards = car_.wheels[1]->RotationSpeed() > 0.0f;
        // A negative pedal brakes with the full -1000, however lightly it is pressed, while the
        // wheel still turns forwards. After that the same pedal drives backwards in proportion,
        // -900 at -1.
        car_.Torque(pedal < 0.0f && rolling_forwards ? -1000.0f : 900.0f * pedal);
    }
    void OnImpact(const engine::Impact& impact) override {
        // Keeps the strongest hit on the end wall. Contacts with the ground are filtered out by
        // name, so hardest stays 0 until the crash.
        if (impact.relative_speed > hardest && impact.other_object->Name() == "EndWall") {
            hardest = impact.relative_speed;
        }
    }

    float pedal = 0.0f;
    float steer = 0.0f;
    float speed = 0.0f;
    float hardest = 0.0f;
    SceneObject* placed_on = nullptr;

  private:
    TestCar car_;
};

class FinishLine : public engine::SceneScript {
  public:
    void OnVolumeEntered(engine::Collider& other) override {
        // Counts entries from either side, so reversing through the volume adds a pass as well.
        if (other.Object().CompareTag("Player")) {
            ++passes;
        }
    }
    int passes = 0;
};

class DrivingScenarioTest : public ::testing::Test, public physics_test::PhysicsScene {
  protected:
    void SetUp() override {
        runtime.GetLoader().Register("Track", [this](engine::Scene& scene) {
            SceneObject& ground = scene.CreateObject("Ground");
            ground.SetPosition(Vec3(0, -0.5f, 0));
            ground.SetTag("Asfalto");
            ground.AddComponent<engine::BoxCollider>(Vec3(400, 1, 400));
            SceneObject& finish = scene.CreateObject("Finish");
            finish.SetPosition(Vec3(0, 2, 60));
            // As a trigger it reports the car without stopping it. The volume spans z from 59.5 to
            // 60.5.
            finish.AddComponent<engine::BoxCollider>(Vec3(20, 4, 1)).SetTrigger(true);
            finish_ = &finish.AddScript<FinishLine>();
            SceneObject& wall = scene.CreateObject("EndWall");
            wall.SetPosition(Vec3(0, 1, 150));
            wall.AddComponent<engine::BoxCollider>(Vec3(20, 2, 1));
            const engine::ObjectTemplate car_template(
                "Car", [](engine::Scene& into) -> SceneObject& {
                    TestCar car = TestCar::Build(into, Vec3(0));
                    car.object->SetTag("Player");
                    car.object->AddScript<Driver>();
                    return *car.object;
                });
            // Both pointers are filled in while the scene is being built and belong to its
            // objects, so they are usable only after Load and while this scene lives.
            driver_ = scene.Instantiate(car_template, Vec3(0, 3, 0), engine::math::Identity())
                          .GetComponent<Driver>();
        });
        runtime.GetLoader().Load("Track");
        // One frame lets the driver's OnBegin place the car before a test body looks at it.
        host.Step();
    }
    Driver* driver_ = nullptr;
    FinishLine* finish_ = nullptr;
};

// One continuous drive: each phase starts from the position and speed the previous one left
// behind, so the phases can't be reordered.
TEST_F(DrivingScenarioTest, DriveThroughTheFinishBrakeTurnAndCrash) {
    ASSERT_NE(driver_, nullptr);
    ASSERT_NE(driver_->placed_on, nullptr);
    EXPECT_EQ(driver_->placed_on->Name(), "Ground");
    SceneObject& car = driver_->Object();
    // Gives the car time to drop and settle. It must neither drift sideways nor creep without
    // throttle.
    RunFor(1.0f);
    EXPECT_NEAR(car.Position().x, 0.0f, 0.05f);
    EXPECT_LT(driver_->speed, 0.05f);

    driver_->pedal = 1.0f;
    host.RunUntil([&] { return car.Position().z > 80.0f; }, 20.0f);
    EXPECT_EQ(finish_->passes, 1);
    EXPECT_GT(driver_->speed, 15.0f);

    driver_->pedal = -1.0f;
    host.RunUntil([&] { return driver_->speed < 1.0f; }, 10.0f);
    // Braking began just past z = 80, so the car has to stop within about 60 units, short of the
    // wall at 150.
    EXPECT_LT(car.Position().z, 140.0f);
    EXPECT_GT(car.Up().y, 0.95f);

    // Back up through the finish, then full power into the end wall.
    host.RunUntil([&] { return car.Position().z < 50.0f; }, 20.0f);
    // The pedal is still at -1. Once the wheel no longer turned forwards, the same input became
    // reverse drive and took the car back through the volume.
    EXPECT_EQ(finish_->passes, 2);
    driver_->pedal = 1.0f;
    host.RunUntil([&] { return driver_->hardest > 0.0f; }, 20.0f);
    EXPECT_GT(driver_->hardest, 10.0f);
    EXPECT_EQ(finish_->passes, 3);
    EXPECT_LT(car.Position().z, 150.0f);
}

}  // namespace
