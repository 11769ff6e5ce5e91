/*
 * Shared fixtures for the physics tests: a headless game with shortcuts for boxes, ground and
 * balls, a script that stores physics events, a counter of log problems and a ready-made car.
 * Tests build objects in the active scene, advance time through the host and then read positions
 * or recorded events. PhysicsScene owns the runtime and host, while TestCar only points at things
 * the scene holds.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneScript.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Impact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace physics_test {

using engine::Vec3;

// Records what the physics tells the scripts of its object.
class Witness : public engine::SceneScript {
  public:
    // Keeps a pointer and not a copy, so an entry is usable only while that collider exists.
    void OnVolumeEntered(engine::Collider& other) override { entered.push_back(&other); }
    // Stores a copy, because the reference is only handed over for the call; pointers inside it
    // still refer to scene objects.
    void OnImpact(const engine::Impact& impact) override { impacts.push_back(impact); }

    std::vector<engine::Collider*> entered;
    std::vector<engine::Impact> impacts;
};

// Counts the warnings and errors logged while it lives.
class LogCounter {
  public:
    // The callback holds this, so the counter must stay at the address where it was built and must
    // not be copied.
    LogCounter() {
        id_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string&) {
            if (level != engine::LogLevel::Info) {
                ++count;
            }
        });
    }
    ~LogCounter() { engine::Log::RemoveListener(id_); }
    int count = 0;

  private:
    int id_;
};

// A headless game at 50 physics steps a second (and 50 frames unless told), building straight into
// its scene.
class PhysicsScene {
  public:
    // With the default of 0.02 a frame is one physics step. A frame time of 0.01 gives two frames
    // per step.
    explicit PhysicsScene(float frame_time = 0.02f) : host(runtime, frame_time) {}

    engine::Scene& Scene() { return runtime.ActiveScene(); }
    engine::PhysicsWorld& World() { return engine::PhysicsWorld::Of(Scene()); }
    void RunFor(float seconds) { host.RunFor(seconds); }
    // Counts host frames, not physics steps: at a frame time of 0.01, four of these make two
    // physics steps.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            host.Step();
        }
    }

    // Adds only a collider, so the box stays put until a test gives it a rigid body.
    engine::SceneObject& Box(const std::string& name, const Vec3& position, const Vec3& size) {
        engine::SceneObject& object = Scene().CreateObject(name);
        object.SetPosition(position);
        object.AddComponent<engine::BoxCollider>(size);
        return object;
    }
    // A flat slab whose top is at y = 0.
    engine::SceneObject& Ground(float half = 100.0f) {
        // The slab is 1 thick and centred at -0.5, which puts its top at 0. The default half width
        // of 100 makes it 200 by 200.
        return Box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(2.0f * half, 1.0f, 2.0f * half));
    }
    // Unlike Box, this adds a rigid body too, so the ball falls as soon as time runs.
    engine::SceneObject& Ball(const std::string& name, const Vec3& position, float radius,
                              float mass = 1.0f) {
        engine::SceneObject& object = Scene().CreateObject(name);
        object.SetPosition(position);
        object.AddComponent<engine::SphereCollider>(radius);
        object.AddComponent<engine::RigidBody>(mass);
        return object;
    }

    // The host is built from the runtime, so the runtime has to be declared first; it is then also
    // destroyed last.
    engine::Runtime runtime;
    engine::HeadlessHost host;
};

// A 1,200 kg box car on four wheels with rally-car suspension, facing +z.
struct TestCar {
    // These pointers are not owned and stay null until Build fills them. Copies of a TestCar
    // therefore drive the same car.
    engine::SceneObject* object = nullptr;
    engine::RigidBody* body = nullptr;
    engine::WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right

    static TestCar Build(engine::Scene& scene, const Vec3& position, float yaw_degrees = 0.0f) {
        TestCar car;
        car.object = &scene.CreateObject("Car");
        car.object->SetPosition(position);
        car.object->SetEulerAngles(Vec3(0.0f, yaw_degrees, 0.0f));
        car.object->AddComponent<engine::BoxCollider>(Vec3(1.8f, 0.6f, 4.0f));
        car.body = &car.object->AddComponent<engine::RigidBody>(1200.0f);
        // Offsets in the car's own space: the wheels stand 1.6 apart across and 2.6 apart along
        // the car.
        const Vec3 corners[4] = {
            {-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        // Each wheel gets its own child object, so it follows the car. The loop index fixes the
        // wheel order that Steer depends on.
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& mount =
                scene.CreateObject("Wheel" + std::to_string(i), car.object);
            mount.SetLocalPosition(corners[i]);
            engine::WheelCollider& wheel = mount.AddComponent<engine::WheelCollider>();
            wheel.SetRadius(0.34f);
            wheel.SetSuspensionDistance(0.2f);
            wheel.SetSuspensionSpring({35000.0f, 4500.0f, 0.5f});
            wheel.SetForwardFriction({0.2f, 1.0f, 0.8f, 0.75f, 1.0f});
            wheel.SetSidewaysFriction({0.2f, 1.0f, 0.5f, 0.75f, 1.0f});
            car.wheels[i] = &wheel;
        }
        return car;
    }
    // Gives each wheel the full value, so the four together get four times the argument. It can be
    // const because only the wheels change, not the pointers.
    void Torque(float torque) const {
        for (engine::WheelCollider* wheel : wheels) {
            wheel->SetMotorTorque(torque);
        }
    }
    // Turns the front pair, at indexes 0 and 1; the rear wheels keep their angle.
    void Steer(float degrees) const {
        wheels[0]->SetSteerAngle(degrees);
        wheels[1]->SetSteerAngle(degrees);
    }
    // Reads each curve, replaces its stiffness and writes it back, so the rest of the curve set in
    // Build survives.
    void Stiffness(float forward, float sideways) const {
        for (engine::WheelCollider* wheel : wheels) {
            engine::FrictionCurve f = wheel->ForwardFriction();
            engine::FrictionCurve s = wheel->SidewaysFriction();
            f.stiffness = forward;
            s.stiffness = sideways;
            wheel->SetForwardFriction(f);
            wheel->SetSidewaysFriction(s);
        }
    }
    // Includes sideways and vertical motion, so a falling car has speed too.
    float Speed() const { return glm::length(body->Velocity()); }
    // The part of the velocity along the car's nose; it is negative when the car rolls backwards.
    float ForwardSpeed() const { return glm::dot(body->Velocity(), object->Forward()); }
    int Grounded() const {
        int count = 0;
        for (engine::WheelCollider* wheel : wheels) {
            count += wheel->IsGrounded() ? 1 : 0;
        }
        return count;
    }
};

}  // namespace physics_test
