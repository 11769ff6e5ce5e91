/*
 * Makes a Bullet sphere from a radius and the object's scale. SetRadius guards the stored radius,
 * and CreateShape checks the scaled result again.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Starts from a valid radius for SetRadius to keep if it refuses the argument.
SphereCollider::SphereCollider(float radius) : radius_(0.5f) {
    SetRadius(radius);
}

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0.0f) {
        Log::Warning("sphere collider radius must be positive; keeping the current one");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    const Vec3 size = glm::abs(scale);
    // Radius 0.5 under scale (1, -3, 2) gives 0.5 · 3 = 1.5; abs lets a mirrored axis count by its
    // size. The result is zero only when all three axes are.
    const float radius = radius_ * std::max({size.x, size.y, size.z});
    if (!std::isfinite(radius) || radius <= 0.0f) {
        Log::Warning("sphere collider on '" + Object().Name() +
                     "' has a zero scale; it is left out");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(radius);
}

}  // namespace engine
