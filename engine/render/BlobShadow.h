#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class Material;
class Mesh;

// A soft dark patch lying in its object's x-z plane, centred on the object: the shadow under a
// car or a tree, placed by the object's pose.
class BlobShadow : public RenderComponent {
  public:
    BlobShadow();
    ~BlobShadow() override;

    // Width along x and length along z, metres.
    const Vec2& Size() const { return size_; }
    void SetSize(const Vec2& size);
    // 0 invisible to 1 black at the centre.
    float Opacity() const;
    void SetOpacity(float opacity);

    // What the renderer draws: a unit patch scaled by the size at the object's pose.
    const Mesh& GetMesh() const { return *mesh_; }
    const Material& GetMaterial() const { return *material_; }
    Mat4 WorldMatrix() const;

  protected:
    void Enter(RenderWorld& world) override;
    void Leave(RenderWorld& world) override;

  private:
    Vec2 size_{2.0f, 4.0f};
    std::shared_ptr<const Mesh> mesh_;
    std::unique_ptr<Material> material_;
};

}  // namespace engine
