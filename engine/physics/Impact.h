#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

// Two colliders have started touching. Seen from the object that receives it: `collider` is
// its own side of the contact, the `other_` fields the other side (`other_body` is null for a
// static collider). `relative_speed` is how fast the two surfaces met at the contact point, m/s.
struct Impact {
    Collider* collider = nullptr;
    Collider* other_collider = nullptr;
    SceneObject* other_object = nullptr;
    RigidBody* other_body = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // points from the other side towards the receiving side
    float relative_speed = 0.0f;
};

}  // namespace engine
