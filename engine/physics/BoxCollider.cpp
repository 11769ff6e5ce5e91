/*
 * Keeps a validated full box size and turns it into a Bullet box, built from half extents, when a
 * shape is requested for a world scale.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine {

BoxCollider::BoxCollider(const Vec3& size) : size_(Vec3(1.0f)) {
    // Uses the setter's check, so a rejected size leaves the one-metre cube set above.
    SetSize(size);
}

void BoxCollider::SetSize(const Vec3& size) {
    if (!math::IsFinite(size) || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
        Log::Warning("box collider size must be positive in every axis; keeping the current one");
        return;
    }
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    // A mirrored (negative) scale gives the same box as a positive one.
    const Vec3 half = glm::abs(size_ * scale) * 0.5f;
    if (!math::IsFinite(half) || half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) {
        Log::Warning("box collider on '" + Object().Name() + "' has a zero scale; it is left out");
        return nullptr;
    }
    return std::make_unique<btBoxShape>(ToBt(half));
}

}  // namespace engine
