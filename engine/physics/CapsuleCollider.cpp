/*
 * Keeps a capsule's radius, full height and axis, and converts them to Bullet's form at a given
 * scale. Each setter checks its own value and then reports the change; how height and radius fit
 * together is settled only in CreateShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, int axis)
    : radius_(0.5f), height_(2.0f), axis_(1) {
    // The defaults are already in place, so each rejected argument falls back on its own.
    SetRadius(radius);
    SetHeight(height);
    SetAxis(axis);
}

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0.0f) {
        Log::Warning("capsule collider radius must be positive; keeping the current one");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height) || height < 0.0f) {
        Log::Warning("capsule collider height must be a number >= 0; keeping the current one");
        return;
    }
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Warning(
            "capsule collider axis must be 0 (x), 1 (y) or 2 (z); keeping the current one");
        return;
    }
    axis_ = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    const Vec3 size = glm::abs(scale);
    const float along = size[axis_];
    // The cross-section must stay round, so the larger sideways scale wins. Radius 0.5 and height
    // 2 along y at scale (2, 3, 1) give radius 1 and a straight part of 6 - 2 = 4, which is the
    // length Bullet expects.
    const float across = std::max(size[(axis_ + 1) % 3], size[(axis_ + 2) % 3]);
    const float radius = radius_ * across;
    // A capsule shorter than its two caps is a sphere.
    const float straight = std::max(0.0f, height_ * along - 2.0f * radius);
    if (!std::isfinite(radius) || radius <= 0.0f || !std::isfinite(straight)) {
        Log::Warning("capsule collider on '" + Object().Name() +
                     "' has a zero scale; it is left out");
        return nullptr;
    }
    switch (axis_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        // SetAxis admits only 0 to 2, so this is y.
        default:
            return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

}  // namespace engine
