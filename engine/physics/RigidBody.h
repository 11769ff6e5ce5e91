#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class BodyProxy;
class PhysicsWorld;
class WorldState;

// A moving body: the colliders on its object and on its children (down to any child with a
// body of its own) make its shape. After every physics step the body writes its pose to its
// object. A script that places the object of a dynamic body should call Teleport(); moving the
// object directly also works (the body picks the new pose up at the next step and keeps its
// velocity). A kinematic body follows its object instead and pushes dynamic bodies aside.
class RigidBody : public Component {
  public:
    explicit RigidBody(float mass = 1.0f);
    ~RigidBody() override;

    float Mass() const { return mass_; }
    // Kilograms; a mass that is not positive is refused with a log line.
    void SetMass(float mass);

    // Metres per second, world axes.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& angular_velocity);
    // The velocity of the body's material at a point in the world.
    Vec3 PointVelocity(const Vec3& world_point) const;

    // Linear drag coefficient: every step v ← v / (1 + drag · dt). Negative values count as 0.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    // The same for the spin.
    float AngularDrag() const { return angular_drag_; }
    void SetAngularDrag(float drag);
    // How much of the linear drag of a body on wheels acts where its wheels touch the ground, as
    // rolling resistance and engine braking do, instead of at its centre of mass: up to this
    // deceleration, m/s² (0, the default, none). A car that slows on its drag then pitches
    // forward and loads its front tyres; drag beyond what tyres could hold stays at the centre.
    float DragAtGround() const { return drag_at_ground_; }
    void SetDragAtGround(float max_deceleration);

    // In the body object's frame. Until set, the centre of the colliders' volume.
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(const Vec3& local_center);
    Vec3 WorldCenterOfMass() const;

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);

    // Puts the body at a new pose at once and stops its motion along the way (its spin is kept).
    void Teleport(const Vec3& position, const Quat& rotation);

    // The object's pose blended between the last two physics steps by how far the frame has
    // gone into the next one: what to draw in a frame that falls between steps.
    Vec3 InterpolatedPosition() const;
    Quat InterpolatedRotation() const;

  protected:
    void OnActiveChanged(bool active) override;
    void OnDetached() override;

  private:
    friend class BodyProxy;
    friend class WorldState;

    void Leave();

    std::uint64_t id_;
    float mass_;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    float drag_at_ground_ = 0.0f;
    bool kinematic_ = false;
    bool center_of_mass_set_ = false;
    Vec3 center_of_mass_{0.0f};
    Vec3 velocity_{0.0f};
    Vec3 angular_velocity_{0.0f};
    PhysicsWorld* world_ = nullptr;
    BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
