#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one of its object's axes (0 x, 1 y, 2 z): `height` is its full length from
// cap to cap, at least twice the radius.
class CapsuleCollider : public Collider {
  public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int axis = 1);

    float Radius() const { return radius_; }
    float Height() const { return height_; }
    int Axis() const { return axis_; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetAxis(int axis);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

  private:
    float radius_;
    float height_;
    int axis_;
};

}  // namespace engine
