#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/ObjectPose.h"

namespace engine {

class Collider;
class RigidBody;
class WheelCollider;

// A rigid body in the Bullet world: its compound shape built from the colliders that ride on
// it, the wheels that push it, and the poses it needs around a step. Bullet's body sits at the
// centre of mass; the scene object sits `com` away from it in the body's frame.
class BodyProxy {
  public:
    BodyProxy(RigidBody& body, btDiscreteDynamicsWorld& world);
    ~BodyProxy();
    BodyProxy(const BodyProxy&) = delete;
    BodyProxy& operator=(const BodyProxy&) = delete;

    RigidBody& Component() const { return component_; }
    std::uint64_t Id() const;
    btRigidBody& Body() { return *body_; }
    const btRigidBody& Body() const { return *body_; }
    bool IsDynamic() const;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    template <class Each>
    void ForEachCollider(Each each) const {
        for (Collider* collider : colliders_) {
            each(*collider);
        }
    }
    // The collider of a compound child; null when it has left since the shape was built.
    Collider* ColliderAt(int child) const;
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    const std::vector<WheelCollider*>& Wheels() const { return wheels_; }

    // Mass, centre of mass, kind or colliders changed: the shape is rebuilt at the next flush.
    void MarkDirty() { dirty_ = true; }
    bool Dirty() const { return dirty_; }
    void Rebuild();
    const Vec3& CenterOfMass() const { return com_; }

    // Before a step: a kinematic body takes its object's pose; a dynamic body whose object a
    // script moved jumps there.
    void FollowObject();
    void ApplyDrag(float dt);
    void PitchOnDrag(const btVector3& change, float most);
    // Remembers the pose and velocities the step starts from.
    void BeginStep();
    // After a step: writes the new pose to the object.
    void EndStep();
    void Teleport(const Vec3& position, const Quat& rotation);

    const btTransform& StartTransform() const { return start_transform_; }
    btVector3 StartPointVelocity(const btVector3& point) const;
    Vec3 InterpolatedPosition(float fraction) const;
    Quat InterpolatedRotation(float fraction) const;

  private:
    struct Part {
        Collider* collider;
        std::unique_ptr<btCollisionShape> shape;
        btTransform local;  // in the body object's frame
        btVector3 centre;   // of its bounding box, body object's frame
        float volume;
    };

    std::vector<Part> BuildParts(const ObjectPose& pose);
    Vec3 DefaultCenterOfMass(const std::vector<Part>& parts) const;
    void InstallShape(std::vector<Part>& parts);
    void ConfigureKind();
    void PlaceBody(const ObjectPose& pose);
    void RememberPose();

    RigidBody& component_;
    btDiscreteDynamicsWorld& world_;
    std::unique_ptr<btCollisionShape> shape_;
    std::vector<std::unique_ptr<btCollisionShape>> child_shapes_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> shape_colliders_;
    std::vector<WheelCollider*> wheels_;
    Vec3 com_{0.0f};
    bool dirty_ = true;
    bool in_world_ = false;
    ObjectPose written_;
    Vec3 previous_position_{0.0f};
    Vec3 current_position_{0.0f};
    Quat previous_rotation_ = math::Identity();
    Quat current_rotation_ = math::Identity();
    btTransform start_transform_ = btTransform::getIdentity();
    btVector3 start_linear_{0, 0, 0};
    btVector3 start_angular_{0, 0, 0};
};

}  // namespace engine
