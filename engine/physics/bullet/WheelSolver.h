#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

class BodyProxy;
class Collider;
class WheelCollider;

// The wheels of one body for one physics step, before Bullet moves the body.
//
// Suspension: a ray from each wheel's top down its axis over travel + radius. The spring pushes
// with spring × (compression − target compression) + the wheel's share of the body's weight (so
// a car at rest sits at the target position), plus damper × compression speed, along the ground
// normal at the contact and never pulling. The damper never pushes harder than it takes to stop
// the compression within the step.
//
// Tyre: the slip ratio forward and the slip angle sideways (see WheelHit), measured from the
// motion the step starts with, pick each direction's grip from its friction curve: at most
// curve(slip) × stiffness × load. Below a crawl of sliding speed the tyre may grip up to the
// curve's peak, so that a parked car does not creep. The forces of all wheels and the spin of
// each wheel are then solved together over a few passes (sequential impulses): each pass pushes
// a contact towards no sliding but never past its grip, and the forward and sideways forces
// together stay inside the friction ellipse of the two peaks. A wheel that rolls almost still
// with no motor torque holds (an automatic hold brake), so cars do not roll down slopes.
class WheelSolver {
  public:
    void Step(BodyProxy& body, btCollisionWorld& world, const btVector3& gravity, float dt);

  private:
    struct Contact {
        WheelCollider* wheel = nullptr;
        bool grounded = false;
        bool held = false;
        btVector3 top, up, forward, right;
        btVector3 point, normal, along, across, arm;
        btRigidBody* ground = nullptr;
        Collider* collider = nullptr;
        float length = 0.0f;
        float sprung_mass = 0.0f;
        float load = 0.0f;
        float inertia = 1.0f;
        float mass_along = 0.0f;
        float mass_rolling = 0.0f;
        float mass_across = 0.0f;
        float grip_along = 0.0f;
        float grip_across = 0.0f;
        float peak_along = 0.0f;
        float peak_across = 0.0f;
        float brake = 0.0f;
        float impulse_along = 0.0f;
        float impulse_across = 0.0f;
        float impulse_brake = 0.0f;
        float forward_slip = 0.0f;
        float sideways_slip = 0.0f;
    };

    void Probe(Contact& contact, const btRigidBody& body, btCollisionWorld& world) const;
    void ShareWeight(const btRigidBody& body, float mass);
    void Suspend(Contact& contact, const btRigidBody& body, float gravity, float dt) const;
    void PrepareTyre(Contact& contact, const btRigidBody& body, float dt) const;
    void SolveBrake(Contact& contact) const;
    void SolveTyre(Contact& contact, const btRigidBody& body);
    void Push(const btRigidBody& body, const btVector3& arm, const btVector3& impulse);
    void Finish(Contact& contact, float dt) const;

    btVector3 ContactVelocity(const Contact& contact) const;

    std::vector<Contact> contacts_;
    std::vector<btVector3> spots_;
    btVector3 linear_{0, 0, 0};
    btVector3 angular_{0, 0, 0};
    btVector3 centre_{0, 0, 0};
};

}  // namespace engine
