#include "engine/render/MeshRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderWorld.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), material_(std::move(material)) {}

void MeshRenderer::Enter(RenderWorld& world) {
    world.Add(*this);
}

void MeshRenderer::Leave(RenderWorld& world) {
    world.Remove(*this);
}

}  // namespace engine
