#pragma once

#include "engine/math/Math.h"

namespace engine {

class SceneObject;

// An object's placement in the world, worked out in one walk up its parents (the scene
// object's own getters each walk the chain again).
struct ObjectPose {
    Vec3 position{0.0f};
    Quat rotation = math::Identity();
    Vec3 scale{1.0f};

    static ObjectPose Of(const SceneObject& object);

    Vec3 TransformPoint(const Vec3& local) const { return position + rotation * (scale * local); }
    bool SamePlace(const ObjectPose& other) const {
        return position == other.position && rotation == other.rotation;
    }
    bool operator==(const ObjectPose&) const = default;
};

}  // namespace engine
