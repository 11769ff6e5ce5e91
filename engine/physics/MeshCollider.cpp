/*
 * Turns a triangle list into a Bullet collision shape with the object's scale baked into the
 * vertices. SetMesh swaps the data and reports the change through ShapeChanged; CreateShape checks
 * it and builds from it, so bad data shows up there as a warning and a null shape.
 */
#include "engine/physics/MeshCollider.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/MeshShape.h"

namespace engine {

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Called after both arrays are replaced, so a shape is not built from new vertices with old
    // indices.
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) const {
    const std::string where = "mesh collider on '" + Object().Name() + "'";
    // Eight indices leave 8 % 3 = 2 over and are refused; six make two triangles.
    if (indices_.empty() || indices_.size() % 3 != 0) {
        Log::Warning(where + " needs three indices per triangle and at least one triangle; " +
                     "it is left out");
        return nullptr;
    }
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    for (size_t i = 0; i < indices_.size(); i += 3) {
        btVector3 corners[3];
        for (size_t k = 0; k < 3; ++k) {
            const std::uint32_t index = indices_[i + k];
            // The range test comes first because the finite test reads vertices_[index]. Testing
            // the scaled vertex also catches a bad scale.
            if (index >= vertices_.size() || !math::IsFinite(vertices_[index] * scale)) {
                Log::Warning(where + " has an index out of range or a vertex that is not a " +
                             "number; it is left out");
                return nullptr;
            }
            corners[k] = ToBt(vertices_[index] * scale);
        }
        // False skips Bullet's search for duplicate vertices, so each triangle stores its own
        // three corners.
        mesh->addTriangle(corners[0], corners[1], corners[2], false);
    }
    // The shape takes over the mesh, because Bullet's mesh shapes refer to triangle data instead
    // of copying it.
    return std::make_unique<MeshShape>(std::move(mesh));
}

}  // namespace engine
