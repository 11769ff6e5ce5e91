/*
 * Holds a near mesh, an optional far mesh and a material, and picks which mesh suits a camera
 * distance. The setters refuse negative or non-finite distances, so MeshAt can compare without
 * checking again.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/Log.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), material_(std::move(material)) {}

void MeshRenderer::SetLod(std::shared_ptr<const Mesh> far_mesh, float distance) {
    // The negated test also catches NaN, which fails every comparison. The old distance may stay,
    // since MeshAt reads it only when a far mesh is set.
    if (!(distance >= 0.0f) || !std::isfinite(distance)) {
        Log::Warning(
            "mesh renderer: a level-of-detail distance must be a finite number of "
            "metres; the far mesh is not used");
        far_mesh_.reset();
        return;
    }
    far_mesh_ = std::move(far_mesh);
    lod_distance_ = distance;
}

void MeshRenderer::SetDrawDistance(float metres) {
    if (!(metres >= 0.0f) || !std::isfinite(metres)) {
        Log::Warning(
            "mesh renderer: a drawing distance must be a finite number of metres; it "
            "stays at " +
            std::to_string(draw_distance_));
        return;
    }
    draw_distance_ = metres;
}

const Mesh* MeshRenderer::MeshAt(float distance) const {
    // Both limits are exclusive: with far mesh from 50 and drawing distance 200, 50 gives the near
    // mesh, 200 the far one, 201 null.
    if (draw_distance_ > 0.0f && distance > draw_distance_) {
        return nullptr;
    }
    if (far_mesh_ && distance > lod_distance_) {
        return far_mesh_.get();
    }
    return mesh_.get();
}

void MeshRenderer::Enter(RenderWorld& world) {
    world.Add(*this);
}

void MeshRenderer::Leave(RenderWorld& world) {
    world.Remove(*this);
}

}  // namespace engine
