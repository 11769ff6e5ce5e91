#pragma once

#include "engine/math/Math.h"

namespace engine {

// The six planes of what a camera sees, for throwing away what lies outside before drawing.
class Frustum {
  public:
    Frustum() = default;
    // From a world-to-clip matrix (OpenGL clip space).
    explicit Frustum(const Mat4& view_projection);

    // Conservative: false only when the box lies wholly outside one plane.
    bool IntersectsBox(const Vec3& min, const Vec3& max) const;
    bool IntersectsSphere(const Vec3& centre, float radius) const;

    // The world box around a local box turned by a matrix.
    static void TransformBox(const Mat4& matrix, const Vec3& local_min, const Vec3& local_max,
                             Vec3& world_min, Vec3& world_max);

  private:
    // ax + by + cz + d >= 0 inside.
    Vec4 planes_[6] = {};
};

}  // namespace engine
