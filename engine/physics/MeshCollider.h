#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh (roads, walls of any shape): vertices in its object's frame and three
// indices per triangle. A body leaves a mesh collider out of its shape.
class MeshCollider : public Collider {
  public:
    MeshCollider(std::vector<Vec3> vertices = {}, std::vector<std::uint32_t> indices = {});

    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    void SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    bool CanMove() const override { return false; }

  private:
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
