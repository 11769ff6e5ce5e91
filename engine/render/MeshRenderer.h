#pragma once

#include <memory>

#include "engine/render/RenderComponent.h"

namespace engine {

class Material;
class Mesh;

// Draws a mesh with a material at its object's pose. Materials may be shared between renderers;
// changing one changes them all.
class MeshRenderer : public RenderComponent {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    const Mesh* GetMesh() const { return mesh_.get(); }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    Material* GetMaterial() const { return material_.get(); }
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  protected:
    void Enter(RenderWorld& world) override;
    void Leave(RenderWorld& world) override;

  private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
