#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; a non-uniform object scale takes its largest axis.
class SphereCollider : public Collider {
  public:
    explicit SphereCollider(float radius = 0.5f);

    float Radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

  private:
    float radius_;
};

}  // namespace engine
