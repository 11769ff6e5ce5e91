/*
 * Takes a terrain's grid, size and height range and builds a Bullet height field from them.
 * CreateShape sets the scaling and ShapeOffset the position; both use the absolute scale and must
 * agree, or the collision surface would drift from the terrain.
 */
#include "engine/physics/HeightFieldCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/HeightFieldShape.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

HeightFieldCollider::HeightFieldCollider(const TerrainData& terrain) {
    SetTerrain(terrain);
}

void HeightFieldCollider::SetTerrain(const TerrainData& terrain) {
    resolution_ = terrain.Resolution();
    size_ = terrain.Size();
    heights_ = terrain.Heights();
    min_height_ = terrain.MinHeight();
    max_height_ = terrain.MaxHeight();
    // Called last, so that a rebuild sees the new grid, size and height range together.
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> HeightFieldCollider::CreateShape(const Vec3& scale) const {
    if (!std::isfinite(min_height_) || !std::isfinite(max_height_) ||
        !std::all_of(heights_.begin(), heights_.end(), [](float h) { return std::isfinite(h); })) {
        Log::Warning("height field on '" + Object().Name() +
                     "' has a height that is not a number; it is left out");
        return nullptr;
    }
    const Vec3 size = glm::abs(scale);
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
        Log::Warning("height field on '" + Object().Name() + "' has a zero scale; it is left out");
        return nullptr;
    }
    auto shape =
        std::make_unique<HeightFieldShape>(resolution_, heights_, min_height_, max_height_);
    // There is one gap fewer than samples: 101 samples over 100 metres are 1 metre apart. Heights
    // are multiplied only by the object's y scale.
    const float cell = size_ / static_cast<float>(resolution_ - 1);
    shape->setLocalScaling(btVector3(cell * size.x, size.y, cell * size.z));
    return shape;
}

Vec3 HeightFieldCollider::ShapeOffset(const Vec3& scale) const {
    // Bullet centres the field on its bounds; the terrain's corner sits at the object.
    const Vec3 size = glm::abs(scale);
    // For a 100 metre terrain with heights from 0 to 20 at scale 1, the centre lies at (50, 10,
    // 50) from the corner.
    return {size_ * 0.5f * size.x, (min_height_ + max_height_) * 0.5f * size.y,
            size_ * 0.5f * size.z};
}

}  // namespace engine
