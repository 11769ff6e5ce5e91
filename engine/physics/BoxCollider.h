#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box, `size` metres edge to edge along its object's axes (before the object's scale).
class BoxCollider : public Collider {
  public:
    explicit BoxCollider(const Vec3& size = Vec3(1.0f));

    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

  private:
    Vec3 size_;
};

}  // namespace engine
