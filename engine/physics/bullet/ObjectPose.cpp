/*
 * Composes local transforms from the root down by recursing through the parents.
 */
#include "engine/physics/bullet/ObjectPose.h"

#include "engine/core/SceneObject.h"

namespace engine {

ObjectPose ObjectPose::Of(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    if (parent == nullptr) {
        return {object.LocalPosition(), object.LocalRotation(), object.LocalScale()};
    }
    const ObjectPose above = Of(*parent);
    // Scales multiply per axis, so a rotated child under uneven scale gets no shear.
    return {above.TransformPoint(object.LocalPosition()),
            glm::normalize(above.rotation * object.LocalRotation()),
            above.scale * object.LocalScale()};
}

}  // namespace engine
