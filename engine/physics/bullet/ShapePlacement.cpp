/*
 * Adds two offsets to place a shape: the centre is scaled and rotated, the shape offset only
 * rotated, having received the scale.
 */
#include "engine/physics/bullet/ShapePlacement.h"

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine {

btTransform ShapePlacement::WorldTransform(const Collider& collider, const ObjectPose& pose) {
    const Vec3 origin =
        pose.TransformPoint(collider.Center()) + pose.rotation * collider.ShapeOffset(pose.scale);
    return ToBt(origin, pose.rotation);
}

}  // namespace engine
