/*
 * Ties one RigidBody to its btRigidBody and carries poses between the scene object and Bullet.
 * Adding or removing a collider only marks the proxy dirty; Rebuild then makes shape, centre of
 * mass, mass and placement afresh. FollowObject takes up moves made to the object, ApplyDrag slows
 * the body, BeginStep records its motion, and EndStep writes the new pose to the object. Bullet
 * places a body by its centre of mass and the scene by the object's origin, so com_, in the
 * object's frame, converts between the two.
 */
#include "engine/physics/bullet/BodyProxy.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ProxyLookup.h"
#include "engine/physics/bullet/ShapePlacement.h"

namespace engine {
namespace {

// A body without colliders still moves (under gravity and its wheels) but touches nothing.
constexpr float kPlaceholderRadius = 0.5f;
// Bullet sweeps a sphere of this share of the body's thinnest half-extent when the body moves
// further than that half-extent in a step, so fast cars do not pass through walls.
constexpr float kSweptSphereShare = 0.8f;

btTransform Frame(const ObjectPose& pose) {
    return ToBt(pose.position, pose.rotation);
}

}  // namespace

// The body is not in the Bullet world yet: Rebuild adds it. Until then the placeholder sphere
// stands in as its shape.
BodyProxy::BodyProxy(RigidBody& body, btDiscreteDynamicsWorld& world)
    : component_(body), world_(world), shape_(new btSphereShape(kPlaceholderRadius)) {
    btRigidBody::btRigidBodyConstructionInfo info(body.Mass(), nullptr, shape_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setLinearVelocity(ToBt(body.velocity_));
    body_->setAngularVelocity(ToBt(body.angular_velocity_));
    ProxyLookup::Tag(*body_, *this);
}

BodyProxy::~BodyProxy() {
    // The Bullet world holds a plain pointer to the body, so the body must leave before body_
    // frees it.
    if (in_world_) {
        world_.removeRigidBody(body_.get());
    }
}

std::uint64_t BodyProxy::Id() const {
    return component_.id_;
}

bool BodyProxy::IsDynamic() const {
    return !component_.kinematic_;
}

void BodyProxy::AddCollider(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) {
        colliders_.push_back(&collider);
    }
    collider.body_ = this;
    dirty_ = true;
}

void BodyProxy::RemoveCollider(Collider& collider) {
    std::erase(colliders_, &collider);
    // The entry is set to null, not erased, because the positions match the child indices of the
    // installed compound shape, which stays in use until the next Rebuild. Erasing would shift the
    // later entries and credit their contacts to the wrong colliders.
    std::replace(shape_colliders_.begin(), shape_colliders_.end(), &collider,
                 static_cast<Collider*>(nullptr));
    collider.body_ = nullptr;
    dirty_ = true;
}

// Callers must expect null: for a collider removed since the last Rebuild, for a body without
// parts, and for an index out of range when there are several parts. With one part, index -1 still
// finds it; with three it gives null.
Collider* BodyProxy::ColliderAt(int child) const {
    if (child >= 0 && child < static_cast<int>(shape_colliders_.size())) {
        return shape_colliders_[static_cast<size_t>(child)];
    }
    // A contact without a part index can only come from a body of one part.
    return shape_colliders_.size() == 1 ? shape_colliders_.front() : nullptr;
}

void BodyProxy::AddWheel(WheelCollider& wheel) {
    if (std::find(wheels_.begin(), wheels_.end(), &wheel) == wheels_.end()) {
        wheels_.push_back(&wheel);
    }
    wheel.body_ = this;
    // A parked car must keep its wheels working: Bullet's sleeping would freeze them.
    body_->forceActivationState(DISABLE_DEACTIVATION);
}

void BodyProxy::RemoveWheel(WheelCollider& wheel) {
    std::erase(wheels_, &wheel);
    wheel.body_ = nullptr;
}

// The body leaves the Bullet world while shape, mass and kind change, and is added again under the
// filter group of its kind. The order matters: com_ comes from the parts, InstallShape and
// PlaceBody need com_, and ConfigureKind works out the inertia from the installed shape.
void BodyProxy::Rebuild() {
    const ObjectPose pose = ObjectPose::Of(component_.Object());
    const btVector3 old_centre = body_->getCenterOfMassPosition();
    const bool was_in_world = in_world_;
    if (in_world_) {
        world_.removeRigidBody(body_.get());
        in_world_ = false;
    }
    std::vector<Part> parts = BuildParts(pose);
    com_ = component_.center_of_mass_set_ ? component_.center_of_mass_ : DefaultCenterOfMass(parts);
    InstallShape(parts);
    ConfigureKind();
    PlaceBody(pose);
    if (was_in_world) {
        // The material keeps its motion when the centre of mass moves inside it.
        const btVector3 shift = body_->getCenterOfMassPosition() - old_centre;
        // Velocity at the new centre is v + ω × shift: spinning at 2 rad/s about +y, a centre
        // moved 0.5 m along +z gains 1 m/s along +x.
        body_->setLinearVelocity(body_->getLinearVelocity() +
                                 body_->getAngularVelocity().cross(shift));
    }
    if (IsDynamic()) {
        world_.addRigidBody(body_.get(), btBroadphaseProxy::DefaultFilter,
                            btBroadphaseProxy::AllFilter);
    } else {
        world_.addRigidBody(body_.get(), btBroadphaseProxy::KinematicFilter,
                            btBroadphaseProxy::AllFilter);
    }
    in_world_ = true;
    dirty_ = false;
    RememberPose();
}

std::vector<BodyProxy::Part> BodyProxy::BuildParts(const ObjectPose& pose) {
    // This frame has position and rotation but no scale; each collider's scale goes into its shape
    // through CreateShape instead.
    const btTransform to_body = Frame(pose).inverse();
    std::vector<Part> parts;
    for (Collider* collider : colliders_) {
        if (!collider->CanMove()) {
            Log::Warning("collider on '" + collider->Object().Name() +
                         "' is a triangle mesh or height field, which cannot move; the body of '" +
                         component_.Object().Name() + "' leaves it out");
            continue;
        }
        const ObjectPose collider_pose = ObjectPose::Of(collider->Object());
        std::unique_ptr<btCollisionShape> shape = collider->CreateShape(collider_pose.scale);
        if (!shape) {
            continue;
        }
        const btTransform local =
            to_body * ShapePlacement::WorldTransform(*collider, collider_pose);
        btVector3 low, high;
        shape->getAabb(local, low, high);
        const btVector3 extent = high - low;
        // The weight is the volume of the part's bounding box along the body's axes, not of the
        // shape: a sphere of radius 0.5 counts as 1 where its true volume is about 0.52. The floor
        // keeps a flat part from weighing nothing.
        const float volume = std::max(extent.x() * extent.y() * extent.z(), 1e-6f);
        parts.push_back({collider, std::move(shape), local, (low + high) * 0.5f, volume});
    }
    return parts;
}

Vec3 BodyProxy::DefaultCenterOfMass(const std::vector<Part>& parts) const {
    btVector3 weighted(0, 0, 0);
    float volume = 0.0f;
    for (const Part& part : parts) {
        weighted += part.centre * part.volume;
        volume += part.volume;
    }
    // Volumes 8 and 2 centred at z = 0 and z = 5 give (0 + 10) / 10, so z = 1. Without parts the
    // centre is the object's origin.
    return volume > 0.0f ? ToVec3(weighted / volume) : Vec3(0.0f);
}

// Takes the shapes out of `parts`. shape_colliders_ is filled in the same order as the compound's
// children, which is what lets ColliderAt turn a child index into a collider.
void BodyProxy::InstallShape(std::vector<Part>& parts) {
    std::vector<std::unique_ptr<btCollisionShape>> children;
    shape_colliders_.clear();
    std::unique_ptr<btCollisionShape> shape;
    if (parts.empty()) {
        shape = std::make_unique<btSphereShape>(kPlaceholderRadius);
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
        for (Part& part : parts) {
            btTransform local = part.local;
            // Bullet turns a body about its shape's origin, so the parts are shifted to put the
            // centre of mass there.
            local.setOrigin(local.getOrigin() - ToBt(com_));
            compound->addChildShape(local, part.shape.get());
            shape_colliders_.push_back(part.collider);
            children.push_back(std::move(part.shape));
        }
        shape = std::move(compound);
    }
    // The body is given the new shape before the old one is freed. The old compound then goes
    // before its children, to which it holds plain pointers.
    body_->setCollisionShape(shape.get());
    shape_ = std::move(shape);
    child_shapes_ = std::move(children);

    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (parts.empty()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    body_->setCollisionFlags(flags);
    btVector3 low, high;
    shape_->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    // Half-extents of 0.9, 0.6 and 2.1 m give a threshold of 0.6 m and a swept sphere of 0.48 m.
    // The 1 cm floor keeps sweeping on for very thin shapes, as Bullet takes a threshold of 0 to
    // mean none.
    const float thinnest = std::max(half[half.minAxis()], 0.01f);
    body_->setCcdMotionThreshold(thinnest);
    body_->setCcdSweptSphereRadius(thinnest * kSweptSphereShare);
}

void BodyProxy::ConfigureKind() {
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (IsDynamic()) {
        btVector3 inertia(0, 0, 0);
        shape_->calculateLocalInertia(component_.Mass(), inertia);
        body_->setMassProps(component_.Mass(), inertia);
        // Without wheels the body may sleep again; forcing the state also undoes a
        // DISABLE_DEACTIVATION left by earlier wheels or a kinematic spell, which a plain
        // setActivationState would not.
        body_->forceActivationState(wheels_.empty() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->forceActivationState(DISABLE_DEACTIVATION);
    }
    body_->setCollisionFlags(flags);
    body_->updateInertiaTensor();
}

void BodyProxy::PlaceBody(const ObjectPose& pose) {
    body_->setCenterOfMassTransform(Frame(pose) *
                                    btTransform(btQuaternion::getIdentity(), ToBt(com_)));
}

// Makes the object's pose both ends of the blend, so a body that was placed is drawn there at once
// instead of sliding over from its old pose.
void BodyProxy::RememberPose() {
    written_ = ObjectPose::Of(component_.Object());
    previous_position_ = current_position_ = written_.position;
    previous_rotation_ = current_rotation_ = written_.rotation;
}

void BodyProxy::FollowObject() {
    if (!in_world_) {
        return;
    }
    const ObjectPose pose = ObjectPose::Of(component_.Object());
    if (!IsDynamic()) {
        // Bullet works the kinematic body's velocity out from its last and its new transform.
        body_->setWorldTransform(Frame(pose) *
                                 btTransform(btQuaternion::getIdentity(), ToBt(com_)));
        written_ = pose;
        previous_position_ = current_position_;
        previous_rotation_ = current_rotation_;
        current_position_ = pose.position;
        current_rotation_ = pose.rotation;
        return;
    }
    // written_ is the pose the proxy last saw on the object, so a difference means that something
    // else has moved it since.
    if (pose.SamePlace(written_)) {
        return;
    }
    PlaceBody(pose);
    body_->activate(true);
    RememberPose();
}

void BodyProxy::ApplyDrag(float dt) {
    if (!in_world_ || !IsDynamic() || !body_->isActive()) {
        return;
    }
    const btVector3 before = body_->getLinearVelocity();
    // Dividing can slow the velocity but never reverse it, however large drag · dt is. At drag 0.5
    // and a step of 0.02 s, 10 m/s becomes 10 / 1.01, about 9.9 m/s.
    body_->setLinearVelocity(before / (1.0f + component_.drag_ * dt));
    body_->setAngularVelocity(body_->getAngularVelocity() / (1.0f + component_.angular_drag_ * dt));
    if (component_.drag_at_ground_ > 0.0f) {
        // Comes after the angular drag, so the turn added here is not damped in the same call. The
        // limit is a speed change: 3 m/s² over 0.02 s allows 0.06 m/s.
        PitchOnDrag(body_->getLinearVelocity() - before, component_.drag_at_ground_ * dt);
    }
}

void BodyProxy::PitchOnDrag(const btVector3& change, float most) {
    // The lengthwise part of the drag's impulse, moved from the centre of mass down to the
    // middle of the wheels that touch the ground, adds the turn it makes about that point.
    btVector3 ground(0.0f, 0.0f, 0.0f);
    int touching = 0;
    for (const WheelCollider* wheel : wheels_) {
        if (wheel->grounded_) {
            ground += ToBt(wheel->hit_.point);
            ++touching;
        }
    }
    if (touching == 0) {
        return;
    }
    const btVector3 forward = body_->getWorldTransform().getBasis().getColumn(2);
    const float along = std::clamp(change.dot(forward), -most, most);
    // Speed change over inverse mass is an impulse: −0.06 m/s on 1200 kg gives −72 N·s. With the
    // ground 0.5 m below the centre, the turn is 36 N·m·s about +x, which dips the nose. Only the
    // spin changes, since ApplyDrag has already slowed the body.
    const btVector3 impulse = forward * (along / body_->getInvMass());
    const btVector3 arm = ground / static_cast<float>(touching) - body_->getCenterOfMassPosition();
    body_->setAngularVelocity(body_->getAngularVelocity() +
                              body_->getInvInertiaTensorWorld() * arm.cross(impulse));
}

// Keeps the motion as it is now, so that StartPointVelocity gives the same answer for a point even
// after the body's velocities have changed.
void BodyProxy::BeginStep() {
    start_transform_ = body_->getWorldTransform();
    start_linear_ = body_->getLinearVelocity();
    start_angular_ = body_->getAngularVelocity();
}

void BodyProxy::EndStep() {
    if (!in_world_ || !IsDynamic()) {
        return;
    }
    // Moved up before the sleep test, so that a body at rest has both ends of the blend equal and
    // does not replay its last movement.
    previous_position_ = current_position_;
    previous_rotation_ = current_rotation_;
    if (!body_->isActive()) {
        return;
    }
    const btTransform& transform = body_->getWorldTransform();
    const Quat rotation = ToQuat(transform.getRotation());
    // The reverse of PlaceBody: a centre at (10, 0.5, 0) with com_ (0, 0.5, 0) and no rotation
    // puts the object at (10, 0, 0).
    const Vec3 position = ToVec3(transform.getOrigin()) - rotation * com_;
    SceneObject& object = component_.Object();
    object.SetPositionAndRotation(position, rotation);
    // Read back from the object, not copied from the values just set, so that rounding in its
    // transform does not look like a move to FollowObject.
    written_ = ObjectPose::Of(object);
    current_position_ = written_.position;
    current_rotation_ = written_.rotation;
}

void BodyProxy::Teleport(const Vec3& position, const Quat& rotation) {
    component_.Object().SetPositionAndRotation(position, rotation);
    PlaceBody(ObjectPose::Of(component_.Object()));
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->activate(true);
    RememberPose();
}

btVector3 BodyProxy::StartPointVelocity(const btVector3& point) const {
    return start_linear_ + start_angular_.cross(point - start_transform_.getOrigin());
}

Vec3 BodyProxy::InterpolatedPosition(float fraction) const {
    return math::Lerp(previous_position_, current_position_, fraction);
}

Quat BodyProxy::InterpolatedRotation(float fraction) const {
    return math::Nlerp(previous_rotation_, current_rotation_, fraction);
}

}  // namespace engine
