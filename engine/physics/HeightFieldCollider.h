#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class TerrainData;

// The ground of a terrain: the terrain's height samples with its corner at the object's
// position, spreading over +x and +z. The heights are copied; call SetTerrain again after
// editing them. A body leaves a height field out of its shape.
class HeightFieldCollider : public Collider {
  public:
    explicit HeightFieldCollider(const TerrainData& terrain);

    void SetTerrain(const TerrainData& terrain);
    int Resolution() const { return resolution_; }
    float Size() const { return size_; }

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 ShapeOffset(const Vec3& scale) const override;
    bool CanMove() const override { return false; }

  private:
    int resolution_ = 2;
    float size_ = 1.0f;
    float min_height_ = 0.0f;
    float max_height_ = 0.0f;
    std::vector<float> heights_;
};

}  // namespace engine
