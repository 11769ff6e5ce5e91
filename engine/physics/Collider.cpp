/*
 * Keeps a collider's membership of the physics world in step with its object's active state and
 * its own enabled flag. A non-null world_ means it is in the world; changes are then passed to
 * that world's state, and otherwise only stored.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/PhysicsId.h"
#include "engine/physics/bullet/WorldState.h"

namespace engine {

Collider::Collider() : id_(PhysicsId::Next()) {}

Collider::~Collider() {
    if (world_ != nullptr) {
        world_->State().RemoveCollider(*this);
    }
}

void Collider::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Must be set before OnActiveChanged, which reads it.
    enabled_ = enabled;
    const SceneObject& object = Object();
    OnActiveChanged(object.ActiveInHierarchy() && !object.IsBeingDestroyed());
}

void Collider::SetTrigger(bool trigger) {
    if (trigger_ == trigger) {
        return;
    }
    trigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Warning("collider centre must be finite; keeping the current one");
        return;
    }
    center_ = center;
    ShapeChanged();
}

RigidBody* Collider::AttachedBody() const {
    // The proxy is internal; callers get the RigidBody component behind it.
    return body_ != nullptr ? &body_->Component() : nullptr;
}

Vec3 Collider::ShapeOffset(const Vec3& /*scale*/) const {
    return Vec3(0.0f);
}

// Does nothing outside a world, which lets subclass constructors call it through their setters.
void Collider::ShapeChanged() {
    if (world_ != nullptr) {
        world_->State().ColliderChanged(*this);
    }
}

void Collider::OnActiveChanged(bool active) {
    // Activating the object must not bring back a disabled collider. Comparing with world_ below
    // avoids adding or removing it twice.
    active = active && enabled_;
    if (active && world_ == nullptr) {
        PhysicsWorld::Of(GetScene()).State().AddCollider(*this);
    } else if (!active && world_ != nullptr) {
        world_->State().RemoveCollider(*this);
    }
}

void Collider::OnDetached() {
    if (world_ != nullptr) {
        world_->State().RemoveCollider(*this);
    }
}

}  // namespace engine
