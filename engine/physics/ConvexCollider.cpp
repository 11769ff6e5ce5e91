/*
 * Holds a point set and builds its convex hull at a given scale. Points are accepted unchecked;
 * count, finiteness and thickness are tested when the shape is built, and a failure logs a warning
 * and yields no shape.
 */
#include "engine/physics/ConvexCollider.h"

#include <utility>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/bullet/BulletMath.h"

namespace engine {
namespace {
// Fewer points than this span no volume.
constexpr size_t kMinPoints = 4;
// Bullet pads a hull by its margin; a thin one keeps a rock close to its drawn surface.
constexpr float kHullMargin = 0.01f;
}  // namespace

ConvexCollider::ConvexCollider(std::vector<Vec3> points) : points_(std::move(points)) {}

void ConvexCollider::SetPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> ConvexCollider::CreateShape(const Vec3& scale) const {
    if (points_.size() < kMinPoints) {
        Log::Warning("convex collider on '" + Object().Name() +
                     "' needs at least 4 points; it is left out");
        return nullptr;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    // The bounds start inside out, so the first point sets both corners.
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    for (const Vec3& point : points_) {
        // The sign of the scale is kept, so a mirrored object gets a mirrored hull.
        const Vec3 scaled = point * scale;
        if (!math::IsFinite(scaled)) {
            Log::Warning("convex collider on '" + Object().Name() +
                         "' has a point that is not a number; it is left out");
            return nullptr;
        }
        // Passing false puts off the bounds update, which would otherwise run for each point;
        // recalcLocalAabb does it once at the end.
        hull->addPoint(ToBt(scaled), false);
        low.setMin(ToBt(scaled));
        high.setMax(ToBt(scaled));
    }
    const btVector3 extent = high - low;
    if (extent[extent.minAxis()] <= 1e-4f) {
        Log::Warning("convex collider on '" + Object().Name() +
                     "' has all its points in one plane; it is left out");
        return nullptr;
    }
    // Comes before the bounds are recalculated because they include the margin.
    hull->setMargin(kHullMargin);
    hull->recalcLocalAabb();
    return hull;
}

}  // namespace engine
