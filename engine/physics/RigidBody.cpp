/*
 * Keeps a body's settings and hands them to its proxy while it has one. Activation adds the body
 * to its scene's world; deactivation, detaching and destruction all take it out through Leave.
 * Changes of mass, centre of mass or kind are reported to the WorldState, velocities go straight
 * to the Bullet body, and drag stays in fields that the proxy reads when it applies drag. Without
 * a proxy the getters answer from the stored fields and the object's pose.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsId.h"
#include "engine/physics/bullet/WorldState.h"

namespace engine {
namespace {

bool Refused(const Vec3& value, const char* what) {
    if (math::IsFinite(value)) {
        return false;
    }
    Log::Warning(std::string("rigid body ") + what + " must be finite; keeping the current one");
    return true;
}

}  // namespace

// mass_ starts at a valid 1 kg because SetMass keeps the current value when it refuses the
// argument.
RigidBody::RigidBody(float mass) : id_(PhysicsId::Next()), mass_(1.0f) {
    SetMass(mass);
}

RigidBody::~RigidBody() {
    Leave();
}

void RigidBody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Warning("rigid body mass must be a positive number of kilograms; keeping " +
                     std::to_string(mass_));
        return;
    }
    mass_ = mass;
    if (proxy_ != nullptr) {
        world_->State().BodyChanged(*proxy_);
    }
}

Vec3 RigidBody::Velocity() const {
    // The Bullet body holds the live velocity; velocity_ answers only while there is no proxy, and
    // is the starting velocity a new proxy takes over.
    return proxy_ != nullptr ? ToVec3(proxy_->Body().getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    if (Refused(velocity, "velocity")) {
        return;
    }
    velocity_ = velocity;
    // A kinematic body stores the value but does not apply it, since its motion comes from its
    // object. For a dynamic one, activate wakes a sleeping body, which would otherwise not move at
    // its new velocity.
    if (proxy_ != nullptr && proxy_->IsDynamic()) {
        proxy_->Body().setLinearVelocity(ToBt(velocity));
        proxy_->Body().activate(true);
    }
}

Vec3 RigidBody::AngularVelocity() const {
    return proxy_ != nullptr ? ToVec3(proxy_->Body().getAngularVelocity()) : angular_velocity_;
}

void RigidBody::SetAngularVelocity(const Vec3& angular_velocity) {
    if (Refused(angular_velocity, "angular velocity")) {
        return;
    }
    angular_velocity_ = angular_velocity;
    if (proxy_ != nullptr && proxy_->IsDynamic()) {
        proxy_->Body().setAngularVelocity(ToBt(angular_velocity));
        proxy_->Body().activate(true);
    }
}

Vec3 RigidBody::PointVelocity(const Vec3& world_point) const {
    // A spin of 2 rad/s about +y adds 6 m/s along −z at a point 3 m along +x from the centre of
    // mass.
    return Velocity() + glm::cross(AngularVelocity(), world_point - WorldCenterOfMass());
}

void RigidBody::SetDrag(float drag) {
    // Unlike a refused mass, an unusable drag becomes 0 instead of keeping the old one. As drag is
    // never negative, the divisor 1 + drag · dt in ApplyDrag stays at 1 or above for a positive
    // step.
    drag_ = std::isfinite(drag) && drag > 0.0f ? drag : 0.0f;
}

void RigidBody::SetDragAtGround(float max_deceleration) {
    drag_at_ground_ =
        std::isfinite(max_deceleration) && max_deceleration > 0.0f ? max_deceleration : 0.0f;
}

void RigidBody::SetAngularDrag(float drag) {
    angular_drag_ = std::isfinite(drag) && drag > 0.0f ? drag : 0.0f;
}

Vec3 RigidBody::CenterOfMass() const {
    if (center_of_mass_set_) {
        return center_of_mass_;
    }
    return proxy_ != nullptr ? proxy_->CenterOfMass() : Vec3(0.0f);
}

void RigidBody::SetCenterOfMass(const Vec3& local_center) {
    if (Refused(local_center, "centre of mass")) {
        return;
    }
    center_of_mass_ = local_center;
    // From now on Rebuild takes this centre in place of the volume-weighted one, even if the value
    // is zero.
    center_of_mass_set_ = true;
    if (proxy_ != nullptr) {
        world_->State().BodyChanged(*proxy_);
    }
}

Vec3 RigidBody::WorldCenterOfMass() const {
    if (proxy_ != nullptr) {
        return ToVec3(proxy_->Body().getCenterOfMassPosition());
    }
    return Object().TransformPoint(CenterOfMass());
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) {
        return;
    }
    kinematic_ = kinematic;
    if (proxy_ != nullptr) {
        world_->State().BodyChanged(*proxy_);
    }
}

void RigidBody::Teleport(const Vec3& position, const Quat& rotation) {
    // A quaternion of almost no length has no direction, and normalising it below would divide by
    // nearly zero.
    if (!math::IsFinite(position) || !math::IsFinite(rotation) || glm::length(rotation) < 1e-6f) {
        Log::Warning("rigid body of '" + Object().Name() +
                     "' cannot teleport to a pose that is not a number; it stays");
        return;
    }
    velocity_ = Vec3(0.0f);
    if (proxy_ != nullptr) {
        world_->State().Flush();
        proxy_->Teleport(position, glm::normalize(rotation));
        return;
    }
    Object().SetPositionAndRotation(position, glm::normalize(rotation));
}

Vec3 RigidBody::InterpolatedPosition() const {
    if (proxy_ == nullptr) {
        return Object().Position();
    }
    return proxy_->InterpolatedPosition(world_->InterpolationFraction());
}

Quat RigidBody::InterpolatedRotation() const {
    if (proxy_ == nullptr) {
        return Object().Rotation();
    }
    return proxy_->InterpolatedRotation(world_->InterpolationFraction());
}

void RigidBody::OnActiveChanged(bool active) {
    // The world_ test keeps a body that is already in a world from being added a second time.
    if (active && world_ == nullptr) {
        PhysicsWorld::Of(GetScene()).State().AddBody(*this);
    } else if (!active) {
        Leave();
    }
}

void RigidBody::OnDetached() {
    Leave();
}

void RigidBody::Leave() {
    // Does nothing for a body in no world, so the destructor can call it for a body that was never
    // activated.
    if (world_ != nullptr) {
        world_->State().RemoveBody(*this);
    }
}

}  // namespace engine
