#pragma once

#include <memory>

#include <btBulletCollisionCommon.h>

namespace engine {

// A triangle mesh shape that owns its triangles (Bullet's mesh shape only points at them).
class MeshShape : public btBvhTriangleMeshShape {
  public:
    explicit MeshShape(std::unique_ptr<btTriangleMesh> mesh);

  private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace engine
