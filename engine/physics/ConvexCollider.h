#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// The convex hull of a set of points in its object's frame (a car body, a rock).
class ConvexCollider : public Collider {
  public:
    explicit ConvexCollider(std::vector<Vec3> points = {});

    const std::vector<Vec3>& Points() const { return points_; }
    void SetPoints(std::vector<Vec3> points);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

  private:
    std::vector<Vec3> points_;
};

}  // namespace engine
