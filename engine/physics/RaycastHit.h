#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

// What a ray met: the point, the surface normal there, the distance from the ray's origin and
// the collider with its object (and the body it moves with, if any).
struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    RigidBody* body = nullptr;
};

}  // namespace engine
