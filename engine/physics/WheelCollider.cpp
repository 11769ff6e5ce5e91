/*
 * Stores a wheel's settings and reports the state that the physics step writes into it. Setters
 * check and keep values without notifying the world, while the getters turn spin, steering and
 * suspension length into speeds and poses. Activation adds the wheel to the scene's WorldState,
 * and every way out goes through Leave.
 */
#include "engine/physics/WheelCollider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/WorldState.h"

namespace engine {
namespace {

// For values where zero makes no sense, such as radius and mass; a refused value leaves the field
// unchanged.
bool Positive(float value, const char* what) {
    if (std::isfinite(value) && value > 0.0f) {
        return true;
    }
    Log::Warning(std::string("wheel collider ") + what +
                 " must be a positive number; keeping the current one");
    return false;
}

// Lets zero and negative numbers through; callers that need a lower bound clamp afterwards.
bool Finite(float value, const char* what) {
    if (std::isfinite(value)) {
        return true;
    }
    Log::Warning(std::string("wheel collider ") + what +
                 " must be a number; keeping the current one");
    return false;
}

bool ValidCurve(const FrictionCurve& curve) {
    const float values[] = {curve.extremum_slip, curve.extremum_value, curve.asymptote_slip,
                            curve.asymptote_value, curve.stiffness};
    // Zero is allowed, and one bad value rejects the whole curve, so a curve is never half
    // applied.
    for (float value : values) {
        if (!std::isfinite(value) || value < 0.0f) {
            Log::Warning(
                "wheel friction curve values must be numbers >= 0; keeping the current curve");
            return false;
        }
    }
    return true;
}

}  // namespace

WheelCollider::WheelCollider() {
    forward_friction_ = {0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    sideways_friction_ = {0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
}

WheelCollider::~WheelCollider() {
    Leave();
}

void WheelCollider::SetCenter(const Vec3& center) {
    if (!math::IsFinite(center)) {
        Log::Warning("wheel collider centre must be finite; keeping the current one");
        return;
    }
    center_ = center;
}

void WheelCollider::SetRadius(float radius) {
    if (Positive(radius, "radius")) {
        radius_ = radius;
    }
}

void WheelCollider::SetMass(float mass) {
    if (Positive(mass, "mass")) {
        mass_ = mass;
    }
}

void WheelCollider::SetSuspensionDistance(float distance) {
    if (Finite(distance, "suspension distance")) {
        suspension_distance_ = std::max(0.0f, distance);
        // Keeps the current length within the new travel: going from 0.2 to 0.1 m pulls an
        // extended wheel up to 0.1, so GetWorldPose does not draw it below its reach.
        suspension_length_ = std::min(suspension_length_, suspension_distance_);
    }
}

void WheelCollider::SetSuspensionSpring(const engine::SuspensionSpring& spring) {
    if (!std::isfinite(spring.spring) || !std::isfinite(spring.damper) ||
        !std::isfinite(spring.target_position) || spring.spring < 0.0f || spring.damper < 0.0f) {
        Log::Warning(
            "wheel suspension spring and damper must be numbers >= 0; keeping the "
            "current spring");
        return;
    }
    spring_ = spring;
    // The target is clamped instead of refused, so 1.4 becomes 1, while a bad spring or damper
    // rejects the whole set.
    spring_.target_position = std::clamp(spring.target_position, 0.0f, 1.0f);
}

void WheelCollider::SetForwardFriction(const FrictionCurve& curve) {
    if (ValidCurve(curve)) {
        forward_friction_ = curve;
    }
}

void WheelCollider::SetSidewaysFriction(const FrictionCurve& curve) {
    if (ValidCurve(curve)) {
        sideways_friction_ = curve;
    }
}

void WheelCollider::SetMotorTorque(float torque) {
    if (Finite(torque, "motor torque")) {
        // The sign is kept, as it gives the direction of drive. The body needs no waking here,
        // because BodyProxy::AddWheel stops it from sleeping.
        motor_torque_ = torque;
    }
}

void WheelCollider::SetBrakeTorque(float torque) {
    if (Finite(torque, "brake torque")) {
        // A brake has no direction of its own, so -50 is stored as 0.
        brake_torque_ = std::max(0.0f, torque);
    }
}

void WheelCollider::SetSidewaysGrip(float factor) {
    if (Finite(factor, "sideways grip")) {
        sideways_grip_ = std::max(0.0f, factor);
    }
}

void WheelCollider::SetSteerAngle(float degrees) {
    if (Finite(degrees, "steer angle")) {
        steer_angle_ = degrees;
    }
}

float WheelCollider::RotationSpeed() const {
    // Radians per second to turns per minute: 31.4 rad/s · 60 / 6.283 is about 300.
    return spin_ * 60.0f / (2.0f * math::kPi);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // hit_ may still hold an older contact while the wheel is in the air, so grounded_ decides
    // whether it counts.
    if (!grounded_) {
        return false;
    }
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const SceneObject& object = Object();
    const Quat frame = object.Rotation();
    // The centre point goes through the object's full transform, but the suspension length is in
    // world metres and is only rotated. A top at height 1 with a length of 0.2 on a level object
    // puts the wheel's centre at 0.8.
    position = object.TransformPoint(center_) - frame * math::Up() * suspension_length_;
    // Read from right to left: spin about the axle, then steer, then the object's rotation. With
    // spin and steer swapped, the axle would not turn with the steering. The spin angle is in
    // radians, hence the conversion to degrees.
    rotation = frame * math::AngleAxis(steer_angle_, math::Up()) *
               math::AngleAxis(spin_angle_ * math::kRadToDeg, math::Right());
}

RigidBody* WheelCollider::AttachedBody() const {
    // body_ is set by BodyProxy::AddWheel and cleared by RemoveWheel.
    return body_ != nullptr ? &body_->Component() : nullptr;
}

void WheelCollider::OnActiveChanged(bool active) {
    if (active && world_ == nullptr) {
        PhysicsWorld::Of(GetScene()).State().AddWheel(*this);
    } else if (!active) {
        Leave();
    }
}

void WheelCollider::OnDetached() {
    Leave();
}

void WheelCollider::Leave() {
    if (world_ != nullptr) {
        world_->State().RemoveWheel(*this);
    }
    // Outside the world no step updates the contact, so IsGrounded must not keep reporting the
    // last one.
    grounded_ = false;
}

}  // namespace engine
