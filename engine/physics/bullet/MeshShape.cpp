/*
 * Hands the mesh to Bullet's base before ownership moves into mesh_.
 */
#include "engine/physics/bullet/MeshShape.h"

#include <utility>

namespace engine {

MeshShape::MeshShape(std::unique_ptr<btTriangleMesh> mesh)
    : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

}  // namespace engine
