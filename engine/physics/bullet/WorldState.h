#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/WheelSolver.h"

namespace engine {

class BodyProxy;
class Collider;
class ColliderProxy;
class PhysicsWorld;
class RigidBody;
class SceneObject;
class WheelCollider;

// Everything of one physics world that touches Bullet. Parts join and leave as their objects
// activate and deactivate; which body a collider or a wheel belongs to is settled lazily (at
// the next step or query), because objects of a template activate parent first and their
// components one by one.
class WorldState {
  public:
    explicit WorldState(PhysicsWorld& owner);
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void BodyChanged(BodyProxy& body);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);

    // Settles pending memberships and rebuilds changed bodies.
    void Flush();
    void Step(float dt);

    Vec3 Gravity() const;
    bool Raycast(const Vec3& origin, const Vec3& direction, float max_distance, RaycastHit& hit,
                 std::uint32_t layer_mask);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                       float max_distance, std::uint32_t layer_mask);

  private:
    void MarkPending(Collider& collider);
    void MarkPending(WheelCollider& wheel);
    void MarkSubtreePending(const SceneObject& root);
    void ResolveColliders();
    void ResolveWheels();
    void RebuildBodies();
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    BodyProxy* FindBody(const SceneObject& object) const;
    void Dispatch();

    PhysicsWorld& owner_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<std::unique_ptr<ColliderProxy>> standalone_;
    std::vector<Collider*> pending_colliders_;
    std::vector<WheelCollider*> pending_wheels_;
    bool bodies_dirty_ = false;
    ContactTracker contacts_;
    WheelSolver wheels_;
};

}  // namespace engine
