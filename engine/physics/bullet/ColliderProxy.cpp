/*
 * Keeps one static Bullet object in step with a collider's scene object. Construction builds the
 * shape and adds the object to the world; each Sync then compares poses and either moves the
 * object or, on a scale change, builds it again. The world holds a raw pointer to the object, so
 * the object leaves the world before it is destroyed.
 */
#include "engine/physics/bullet/ColliderProxy.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ProxyLookup.h"
#include "engine/physics/bullet/ShapePlacement.h"

namespace engine {

ColliderProxy::ColliderProxy(Collider& collider, btCollisionWorld& world, std::uint64_t carrier_id)
    : collider_(collider),
      world_(world),
      carrier_id_(carrier_id),
      trigger_(collider.IsTrigger()),
      pose_(ObjectPose::Of(collider.Object())) {
    Build(pose_);
}

ColliderProxy::~ColliderProxy() {
    if (object_) {
        world_.removeCollisionObject(object_.get());
    }
}

void ColliderProxy::Build(const ObjectPose& pose) {
    // The old object still points at the old shape, so it goes before shape_ is replaced.
    if (object_) {
        world_.removeCollisionObject(object_.get());
        object_.reset();
    }
    shape_ = collider_.CreateShape(pose.scale);
    if (!shape_) {
        return;
    }
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still recorded for a trigger, but the solver does not push on them.
    if (trigger_) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object_->setCollisionFlags(flags);
    object_->setWorldTransform(ShapePlacement::WorldTransform(collider_, pose));
    ProxyLookup::Tag(*object_, *this);
    // Static parts meet moving bodies only; two static parts never need a test.
    world_.addCollisionObject(object_.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void ColliderProxy::Sync() {
    const ObjectPose pose = ObjectPose::Of(collider_.Object());
    if (pose == pose_) {
        return;
    }
    // Compared before pose_ is overwritten; scale is built into the shape, so a new transform
    // alone cannot apply it.
    const bool rescaled = pose.scale != pose_.scale;
    pose_ = pose;
    if (rescaled) {
        Build(pose);
        return;
    }
    Place(pose);
}

void ColliderProxy::Place(const ObjectPose& pose) {
    if (!object_) {
        return;
    }
    object_->setWorldTransform(ShapePlacement::WorldTransform(collider_, pose));
    world_.updateSingleAabb(object_.get());
}

}  // namespace engine
