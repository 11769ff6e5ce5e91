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
    const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    Material* GetMaterial() const { return material_.get(); }
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // A simpler mesh drawn instead beyond `distance` metres from a perspective camera (scenery
    // seen from afar); null draws the mesh at every distance.
    void SetLod(std::shared_ptr<const Mesh> far_mesh, float distance);
    const Mesh* FarMesh() const { return far_mesh_.get(); }
    float LodDistance() const { return lod_distance_; }
    // Not drawn at all beyond this many metres from a perspective camera; 0 draws it at every
    // distance.
    void SetDrawDistance(float metres);
    float DrawDistance() const { return draw_distance_; }
    // The mesh to draw `distance` metres from a perspective camera, or null for none.
    const Mesh* MeshAt(float distance) const;

  protected:
    void Enter(RenderWorld& world) override;
    void Leave(RenderWorld& world) override;

  private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<const Mesh> far_mesh_;
    float lod_distance_ = 0.0f;
    float draw_distance_ = 0.0f;
};

}  // namespace engine
