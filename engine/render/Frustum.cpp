/*
 * Cuts a world-to-clip matrix into six planes and tests boxes and spheres against them. The
 * constructor scales each plane so its first three numbers have length one, which makes plane
 * distances comparable with a radius. TransformBox serves the box test, which needs boxes aligned
 * with the world axes. A default-made frustum has all-zero planes and rejects no box.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // Glm indexes by column first, so each row is gathered across the four columns. A point is
    // inside when -w <= x <= w, which gives row3 + row0 and row3 - row0; y and z follow alike.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_[0] = row3 + row0;
    planes_[1] = row3 - row0;
    planes_[2] = row3 + row1;
    planes_[3] = row3 - row1;
    planes_[4] = row3 + row2;
    planes_[5] = row3 - row2;
    for (Vec4& p : planes_) {
        const float length = glm::length(Vec3(p));
        // A plane without a usable normal stays undivided, which avoids dividing by zero.
        if (length > 1e-12f) {
            p /= length;
        }
    }
}

bool Frustum::IntersectsBox(const Vec3& min, const Vec3& max) const {
    const Vec3 centre = (min + max) * 0.5f;
    const Vec3 extent = (max - min) * 0.5f;
    for (const Vec4& p : planes_) {
        // Half the box's width along the plane's normal. A half size of (1, 2, 3) against the
        // normal (0.6, 0.8, 0) reaches 0.6 + 1.6 = 2.2, so the box is out once its centre lies
        // more than 2.2 behind the plane.
        const float reach =
            extent.x * std::abs(p.x) + extent.y * std::abs(p.y) + extent.z * std::abs(p.z);
        if (glm::dot(Vec3(p), centre) + p.w < -reach) {
            return false;
        }
    }
    return true;
}

bool Frustum::IntersectsSphere(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes_) {
        if (glm::dot(Vec3(p), centre) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

void Frustum::TransformBox(const Mat4& matrix, const Vec3& local_min, const Vec3& local_max,
                           Vec3& world_min, Vec3& world_max) {
    const Vec3 centre = (local_min + local_max) * 0.5f;
    const Vec3 extent = (local_max - local_min) * 0.5f;
    const Vec3 world_centre = Vec3(matrix * Vec4(centre, 1.0f));
    Vec3 world_extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Taking absolute values adds up the worst case of all eight corners without visiting
        // them. A half size of (1, 1, 1) turned 45 degrees about y grows to about 1.414 in x and
        // z.
        world_extent += glm::abs(Vec3(matrix[axis])) * extent[axis];
    }
    world_min = world_centre - world_extent;
    world_max = world_centre + world_extent;
}

}  // namespace engine
