/*
 * Turns the wheels of one body into velocity changes ahead of Bullet's own step. Step places the
 * wheels, probes the ground, shares out the mass, works out the spring loads and then iterates
 * brake and tyre impulses. Results pass from phase to phase through contacts_, while linear_ and
 * angular_ are a working copy of the body's velocity that Push changes and Step writes back once.
 * The phases depend on their order: grip needs the loads, and the loads need the ground contacts.
 */
#include "engine/physics/bullet/WheelSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/BodyProxy.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ClosestRayCallback.h"
#include "engine/physics/bullet/ObjectPose.h"
#include "engine/physics/bullet/ProxyLookup.h"

namespace engine {
namespace {

// Wheels share one body, so a push at one disturbs the others; repeated passes let their impulses
// settle.
constexpr int kPasses = 6;
// Slips divide by the forward speed, held at least this much so they stay finite at rest.
constexpr float kSlipSpeedFloor = 1.0f;
// Sliding slower than this (m/s), a tyre may grip up to its peak whatever its slip says.
constexpr float kStickSpeed = 0.2f;
// A wheel without motor torque that rolls slower than this (m/s) locks (the parking hold).
constexpr float kHoldSpeed = 0.3f;
// A wheel's surface never runs ahead of or behind the ground by more than this many times
// the curve's asymptote slip: the force is flat out there, and the spin stays finite.
constexpr float kSpinSlipLimit = 2.0f;
// The suspension axis is never taken as flatter than this against the ground.
constexpr float kMinAxisDot = 0.1f;

// Fades from 1 at rest to 0 at kStickSpeed: sliding at 0.05 m/s gives 0.75.
float Stick(float sliding) {
    return std::max(0.0f, 1.0f - std::abs(sliding) / kStickSpeed);
}

// The mass the body seems to have when pushed at arm along a unit direction. An off-centre push
// also turns the body, so this is never more than its real mass. A body that cannot move gives 0,
// and impulses scaled by it vanish.
float EffectiveMass(const btRigidBody& body, const btVector3& arm, const btVector3& direction) {
    const btVector3 turn = arm.cross(direction);
    const float inverse = body.getInvMass() + turn.dot(body.getInvInertiaTensorWorld() * turn);
    return inverse > 1e-9f ? 1.0f / inverse : 0.0f;
}

float Square(float value) {
    return value * value;
}

// A wheel rolls on the ground and on what lies on it, never on another wheeled body: two
// vehicles side by side touch through their bodies' contact, whereas a wheel ray that dips into
// the other one's body would stand the car on it and grip it with its tyre.
bool OtherVehicle(const btCollisionObject& object) {
    const BodyProxy* body = ProxyLookup::BodyOf(object);
    return body != nullptr && !body->Wheels().empty();
}

// Collects the objects whose bounds meet a box, for the wheel rays of one body to test alone.
class NearbyObjects : public btBroadphaseAabbCallback {
  public:
    NearbyObjects(const btCollisionObject& own, std::vector<const btCollisionObject*>& found)
        : own_(own), found_(found) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // An object dropped here costs no ray test for any of the wheels.
        if (object != &own_ && object->hasContactResponse() && !OtherVehicle(*object)) {
            found_.push_back(object);
        }
        return true;
    }

  private:
    const btCollisionObject& own_;
    std::vector<const btCollisionObject*>& found_;
};

}  // namespace

void WheelSolver::Step(BodyProxy& proxy, btCollisionWorld& world, const btVector3& gravity,
                       float dt) {
    btRigidBody& body = proxy.Body();
    const std::vector<WheelCollider*>& wheels = proxy.Wheels();
    // Every slot goes back to its defaults, so no impulse or grounded flag carries over from the
    // previous step or body.
    contacts_.assign(wheels.size(), Contact{});
    // The box starts inside out so that the first wheel end sets both corners.
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    for (size_t i = 0; i < wheels.size(); ++i) {
        contacts_[i].wheel = wheels[i];
        Place(contacts_[i]);
        for (const btVector3& end : {contacts_[i].top, contacts_[i].bottom}) {
            low.setMin(end);
            high.setMax(end);
        }
    }
    // One look-up in the broadphase for all the wheels of the body, then each ray against the
    // few objects found: far cheaper than a broadphase walk per ray.
    nearby_.clear();
    NearbyObjects gather(body, nearby_);
    world.getBroadphase()->aabbTest(low, high, gather);
    for (Contact& contact : contacts_) {
        Probe(contact, body);
    }
    // Copied before the early return, because Finish reads them through ContactVelocity for bodies
    // that are not dynamic as well.
    linear_ = body.getLinearVelocity();
    angular_ = body.getAngularVelocity();
    centre_ = body.getCenterOfMassPosition();
    if (!proxy.IsDynamic()) {
        for (Contact& contact : contacts_) {
            Finish(contact, dt);
        }
        return;
    }
    ShareWeight(body, proxy.Component().Mass());
    for (Contact& contact : contacts_) {
        if (contact.grounded) {
            Suspend(contact, body, gravity.length(), dt);
        }
    }
    // Applied only once all loads are known, so that each damper sees the same starting velocity
    // and wheel order does not matter.
    for (Contact& contact : contacts_) {
        if (contact.grounded) {
            Push(body, contact.arm, contact.normal * (contact.load * dt));
        }
    }
    // Bullet adds gravity during the step; the tyres must already hold against it.
    linear_ += gravity * dt;
    for (Contact& contact : contacts_) {
        // Slip is measured before this step's motor torque reaches the spin.
        PrepareTyre(contact, body, dt);
        WheelCollider& wheel = *contact.wheel;
        wheel.spin_ += wheel.motor_torque_ * dt / contact.inertia;
    }
    for (int pass = 0; pass < kPasses; ++pass) {
        for (Contact& contact : contacts_) {
            // The brake goes first so that the tyre meets the spin it leaves; wheels in the air
            // brake too.
            SolveBrake(contact);
            if (contact.grounded) {
                SolveTyre(contact, body);
            }
        }
    }
    // Taken out again, since Bullet would otherwise count this step's gravity twice.
    linear_ -= gravity * dt;
    body.setLinearVelocity(linear_);
    body.setAngularVelocity(angular_);
    for (Contact& contact : contacts_) {
        Finish(contact, dt);
    }
}

// Steering turns forward and right about up: at 90 degrees forward becomes the old right, and
// right the old backward. The object's scale moves the wheel centre but does not change radius or
// travel.
void WheelSolver::Place(Contact& contact) const {
    const WheelCollider& wheel = *contact.wheel;
    const ObjectPose pose = ObjectPose::Of(wheel.Object());
    const float steer = wheel.steer_angle_ * math::kDegToRad;
    const btVector3 forward = ToBt(pose.rotation * math::Forward());
    const btVector3 right = ToBt(pose.rotation * math::Right());
    contact.top = ToBt(pose.TransformPoint(wheel.center_));
    contact.up = ToBt(pose.rotation * math::Up());
    contact.forward = forward * std::cos(steer) + right * std::sin(steer);
    contact.right = right * std::cos(steer) - forward * std::sin(steer);
    // Inertia of a solid disc: 20 kg at radius 0.3 m gives 0.9. The floor keeps later divisions
    // finite.
    contact.inertia = std::max(0.5f * wheel.mass_ * wheel.radius_ * wheel.radius_, 1e-3f);
    contact.length = wheel.suspension_distance_;
    contact.bottom = contact.top - contact.up * (wheel.suspension_distance_ + wheel.radius_);
}

void WheelSolver::Probe(Contact& contact, const btRigidBody& body) const {
    const WheelCollider& wheel = *contact.wheel;
    const float reach = wheel.suspension_distance_ + wheel.radius_;
    const btTransform from(btQuaternion::getIdentity(), contact.top);
    const btTransform to(btQuaternion::getIdentity(), contact.bottom);
    ClosestRayCallback ray(PhysicsWorld::kAllLayers, &body);
    for (const btCollisionObject* object : nearby_) {
        auto* target = const_cast<btCollisionObject*>(object);
        // rayTestSingle does not ask the callback's filter itself, so without this call the
        // skipped objects would be hit.
        if (ray.needsCollision(target->getBroadphaseHandle())) {
            btCollisionWorld::rayTestSingle(from, to, target, target->getCollisionShape(),
                                            target->getWorldTransform(), ray);
        }
    }
    if (!ray.Found()) {
        return;
    }
    contact.normal = ray.Normal();
    contact.along = contact.forward - contact.normal * contact.normal.dot(contact.forward);
    // With the wheel's forward almost along the ground normal there is no rolling direction, and
    // the wheel counts as airborne.
    if (contact.along.length2() < 1e-6f) {
        return;
    }
    contact.along.normalize();
    contact.across = contact.normal.cross(contact.along);
    contact.grounded = true;
    contact.point = contact.top.lerp(contact.bottom, ray.Fraction());
    contact.arm = contact.point - body.getCenterOfMassPosition();
    contact.collider = ray.HitCollider();
    // Null for a collision object that is not a rigid body; such ground is treated as standing
    // still.
    contact.ground = const_cast<btRigidBody*>(btRigidBody::upcast(ray.HitObject()));
    // The ray covers travel plus radius, so the radius comes off the hit distance: travel 0.3,
    // radius 0.35 and fraction 0.8 give 0.52 - 0.35 = 0.17. A hit nearer than the radius gives 0,
    // full compression.
    contact.length =
        std::clamp(ray.Fraction() * reach - wheel.radius_, 0.0f, wheel.suspension_distance_);
}

// Each share is lambda · (1, x, z), with lambda solved from the total mass and zero moments along
// local x and z. For 1200 kg, a front axle 1 m ahead of the centre of mass and a rear one 2 m
// behind, front wheels get 400 each and rear wheels 200.
void WheelSolver::ShareWeight(const btRigidBody& body, float mass) {
    // The smallest shares that add up to the mass and balance about the centre of mass.
    const btMatrix3x3 to_local = body.getWorldTransform().getBasis().transpose();
    const float count = static_cast<float>(contacts_.size());
    std::vector<btVector3>& spots = spots_;
    spots.clear();
    btMatrix3x3 sums(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const Contact& contact : contacts_) {
        const btVector3 local = to_local * (contact.top - body.getCenterOfMassPosition());
        const btVector3 row(1.0f, local.x(), local.z());
        spots.push_back(row);
        for (int r = 0; r < 3; ++r) {
            sums[r] += row * row[r];
        }
    }
    const float det = sums.determinant();
    // Fewer than three wheels, or wheels in one line, leave the system without a single solution,
    // so the mass is split evenly.
    if (std::abs(det) < 1e-4f) {
        for (Contact& contact : contacts_) {
            contact.sprung_mass = mass / count;
        }
        return;
    }
    const btVector3 lambda = sums.inverse() * btVector3(mass, 0.0f, 0.0f);
    float total = 0.0f;
    for (size_t i = 0; i < contacts_.size(); ++i) {
        // A centre of mass outside the wheels' footprint can ask for a negative share. It is cut
        // to 0, and the loop below scales the rest back to the full mass.
        contacts_[i].sprung_mass = std::max(0.0f, lambda.dot(spots[i]));
        total += contacts_[i].sprung_mass;
    }
    for (Contact& contact : contacts_) {
        contact.sprung_mass = total > 0.0f ? contact.sprung_mass * mass / total : mass / count;
    }
}

// With travel 0.3, length 0.2, target_position 0.5 and spring 30000, compression 0.1 misses its
// target 0.15 and gives -1500 N; a share of 300 kg adds 2943, so the load is 1443 N before
// damping.
void WheelSolver::Suspend(Contact& contact, const btRigidBody& body, float gravity,
                          float dt) const {
    const WheelCollider& wheel = *contact.wheel;
    const SuspensionSpring& spring = wheel.spring_;
    const float travel = wheel.suspension_distance_;
    const float compression = travel - contact.length;
    const float target = std::clamp(spring.target_position, 0.0f, 1.0f) * travel;
    const float spring_force =
        spring.spring * (compression - target) + contact.sprung_mass * gravity;
    const float axis_dot = std::max(contact.up.dot(contact.normal), kMinAxisDot);
    // Positive while compressing. Dividing by the dot turns speed along the normal into speed
    // along the axis, and its floor limits that to a tenfold gain.
    const float speed = -ContactVelocity(contact).dot(contact.normal) / axis_dot;
    // The force that would just stop the motion in this step: 400 kg at 0.5 m/s over 0.02 s gives
    // 10000 N. A stiff damper beyond it would throw the wheel back.
    const float limit = EffectiveMass(body, contact.arm, contact.normal) * std::abs(speed) / dt;
    const float damper = std::clamp(spring.damper * speed, -limit, limit);
    contact.load = std::max(0.0f, spring_force + damper);
}

void WheelSolver::PrepareTyre(Contact& contact, const btRigidBody& body, float dt) const {
    WheelCollider& wheel = *contact.wheel;
    // Both ways out multiply this by dt, turning the torque into the largest angular impulse the
    // brake may give in the step.
    contact.brake = std::max(0.0f, wheel.brake_torque_);
    if (!contact.grounded) {
        contact.brake *= dt;
        return;
    }
    const btVector3 velocity = ContactVelocity(contact);
    const float forward_speed = velocity.dot(contact.along);
    const float sideways_speed = velocity.dot(contact.across);
    // A tyre surface at 11 m/s over ground passing at 10 slips by 0.1. At rest the floor divides
    // by 1 instead of 0.
    const float floor = std::max(std::abs(forward_speed), kSlipSpeedFloor);
    const float sliding = wheel.spin_ * wheel.radius_ - forward_speed;
    contact.forward_slip = sliding / floor;
    contact.sideways_slip = std::atan2(sideways_speed, floor);

    const FrictionCurve& forward = wheel.forward_friction_;
    const FrictionCurve& sideways = wheel.sideways_friction_;
    // Grip is held as an impulse for the whole step, so it can be compared directly with the
    // impulses summed over the passes.
    const float per_step = contact.load * dt;
    const float forward_scale = per_step * std::max(0.0f, forward.stiffness);
    const float sideways_scale =
        per_step * std::max(0.0f, sideways.stiffness) * wheel.sideways_grip_;
    contact.peak_along = forward_scale * forward.Peak();
    contact.peak_across = sideways_scale * sideways.Peak();
    contact.grip_along = std::max(forward_scale * std::abs(forward.Evaluate(contact.forward_slip)),
                                  contact.peak_along * Stick(sliding));
    contact.grip_across =
        std::max(sideways_scale * std::abs(sideways.Evaluate(contact.sideways_slip)),
                 contact.peak_across * Stick(sideways_speed));
    contact.mass_along = EffectiveMass(body, contact.arm, contact.along);
    contact.mass_across = EffectiveMass(body, contact.arm, contact.across);
    // A push along the ground changes both body and wheel speed, so the inverses add: 400 kg with
    // inertia 0.9 and radius 0.3 gives 1 / (0.0025 + 0.1), about 9.8 kg.
    const float rolling_inverse = (contact.mass_along > 0.0f ? 1.0f / contact.mass_along : 0.0f) +
                                  wheel.radius_ * wheel.radius_ / contact.inertia;
    contact.mass_rolling = 1.0f / rolling_inverse;

    // A locked wheel's tyre pushes the body alone; the tiny spin inertia would otherwise soak up
    // each pass and let a parked car creep down a slope.
    contact.held = std::abs(wheel.motor_torque_) < 1e-3f && std::abs(forward_speed) < kHoldSpeed;
    // SolveTyre leaves the spin alone under this same flag; the mass chosen here relies on that.
    if (contact.held) {
        wheel.spin_ = 0.0f;
        contact.mass_rolling = contact.mass_along;
    }
    contact.brake *= dt;
}

// Seeks the impulse that stops the spin and clamps the running total, not the single change. Spin
// 10 with inertia 0.9 needs -9; a limit of 5 leaves a spin of about 4.4.
void WheelSolver::SolveBrake(Contact& contact) const {
    if (contact.brake <= 0.0f) {
        return;
    }
    WheelCollider& wheel = *contact.wheel;
    const float next = std::clamp(contact.impulse_brake - wheel.spin_ * contact.inertia,
                                  -contact.brake, contact.brake);
    wheel.spin_ += (next - contact.impulse_brake) / contact.inertia;
    contact.impulse_brake = next;
}

void WheelSolver::SolveTyre(Contact& contact, const btRigidBody& body) {
    WheelCollider& wheel = *contact.wheel;
    // What drives the body forward slows the wheel by the same impulse times its radius.
    auto push_along = [&](float delta) {
        Push(body, contact.arm, contact.along * delta);
        if (!contact.held) {
            wheel.spin_ -= delta * wheel.radius_ / contact.inertia;
        }
        contact.impulse_along += delta;
    };
    auto push_across = [&](float delta) {
        Push(body, contact.arm, contact.across * delta);
        contact.impulse_across += delta;
    };

    const float sliding = wheel.spin_ * wheel.radius_ - ContactVelocity(contact).dot(contact.along);
    // Clamping the sum over all passes, not this pass's part, keeps the total within the grip and
    // lets a later pass take some back.
    const float along = std::clamp(contact.impulse_along + sliding * contact.mass_rolling,
                                   -contact.grip_along, contact.grip_along);
    push_along(along - contact.impulse_along);

    const float drift = ContactVelocity(contact).dot(contact.across);
    const float across = std::clamp(contact.impulse_across - drift * contact.mass_across,
                                    -contact.grip_across, contact.grip_across);
    push_across(across - contact.impulse_across);

    // At 0.8 of both peaks the sum is 1.28, so both impulses are scaled by 1 / sqrt(1.28), about
    // 0.88. The surplus is taken back through the same pushes, which keeps velocity and spin in
    // agreement with the totals.
    const float ellipse =
        (contact.peak_along > 0.0f ? Square(contact.impulse_along / contact.peak_along) : 0.0f) +
        (contact.peak_across > 0.0f ? Square(contact.impulse_across / contact.peak_across) : 0.0f);
    if (ellipse > 1.0f) {
        const float shrink = 1.0f / std::sqrt(ellipse) - 1.0f;
        push_along(contact.impulse_along * shrink);
        push_across(contact.impulse_across * shrink);
    }
}

// Touches only the working velocities; Bullet's body does not change until Step writes them back.
void WheelSolver::Push(const btRigidBody& body, const btVector3& arm, const btVector3& impulse) {
    linear_ += impulse * body.getInvMass();
    angular_ += body.getInvInertiaTensorWorld() * arm.cross(impulse);
}

// Measured against the ground's own motion, so a car standing on a moving platform does not slip.
btVector3 WheelSolver::ContactVelocity(const Contact& contact) const {
    btVector3 velocity = linear_ + angular_.cross(contact.arm);
    if (contact.ground != nullptr) {
        velocity -= contact.ground->getVelocityInLocalPoint(
            contact.point - contact.ground->getCenterOfMassPosition());
    }
    return velocity;
}

// Publishes the results on the wheel component. An airborne wheel keeps its earlier hit_, so
// grounded_ has to be checked before reading it.
void WheelSolver::Finish(Contact& contact, float dt) const {
    WheelCollider& wheel = *contact.wheel;
    wheel.grounded_ = contact.grounded;
    wheel.suspension_length_ = contact.length;
    // Once not a number, the spin would stay so through every later step.
    if (!std::isfinite(wheel.spin_)) {
        wheel.spin_ = 0.0f;
    }
    if (contact.grounded) {
        const float ground = ContactVelocity(contact).dot(contact.along);
        // With the ground at 10 m/s and an asymptote slip of 1 or less, reach is 20, so the tyre
        // surface may run from -10 to 30 m/s.
        const float reach = kSpinSlipLimit *
                            std::max(wheel.forward_friction_.asymptote_slip, 1.0f) *
                            std::max(std::abs(ground), kSlipSpeedFloor);
        wheel.spin_ = std::clamp(wheel.spin_, (ground - reach) / wheel.radius_,
                                 (ground + reach) / wheel.radius_);
    }
    // Wrapping keeps the angle small enough to stay precise; a wheel rolling backwards can give a
    // negative angle.
    wheel.spin_angle_ = std::fmod(wheel.spin_angle_ + wheel.spin_ * dt, 2.0f * math::kPi);
    if (!contact.grounded) {
        return;
    }
    wheel.hit_ = {contact.collider,       ToVec3(contact.point),
                  ToVec3(contact.normal), ToVec3(contact.along),
                  ToVec3(contact.across), contact.forward_slip,
                  contact.sideways_slip,  contact.load};
    // Movable ground takes the opposite of the spring and tyre impulses, and is woken first
    // because Bullet does not move sleeping bodies.
    btRigidBody* ground = contact.ground;
    if (ground != nullptr && ground->getInvMass() > 0.0f) {
        const btVector3 impulse = contact.normal * (contact.load * dt) +
                                  contact.along * contact.impulse_along +
                                  contact.across * contact.impulse_across;
        ground->activate(true);
        ground->applyImpulse(-impulse, contact.point - ground->getCenterOfMassPosition());
    }
}

}  // namespace engine
