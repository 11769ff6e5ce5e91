#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/TerrainRenderer.h"

namespace engine {

class Material;
class Mesh;
class ParticleSystem;
class RenderWorld;
class TrailRenderer;

// What one camera draws in one frame, worked out on the CPU without any graphics calls: the
// visible meshes with their matrices, opaque ones grouped by material and mesh (so copies of one
// object draw in one call) and nearest first within a group, see-through ones farthest first
// (so they mix correctly), the terrain pieces and grass, and the particle systems and trails.
// Built again every frame into the same storage.
class DrawList {
  public:
    enum class Kind : std::uint8_t { Mesh, Particles, Trail };
    struct Item {
        Kind kind = Kind::Mesh;
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        const ParticleSystem* particles = nullptr;
        const TrailRenderer* trail = nullptr;
        Mat4 model{1.0f};
        glm::mat3 normal_matrix{1.0f};
        // Depth of the item's centre in front of the camera.
        float depth = 0.0f;
        std::uint64_t key = 0;
    };
    struct TerrainPart {
        TerrainRenderer* terrain = nullptr;
        std::vector<TerrainRenderer::ChunkDraw> chunks;
        std::vector<TerrainRenderer::GrassDraw> grass;
    };

    void Build(RenderWorld& world, const Camera& camera, int target_width, int target_height);

    const Camera* GetCamera() const { return camera_; }
    const Mat4& View() const { return view_; }
    const Mat4& Projection() const { return projection_; }
    const Mat4& ViewProjection() const { return view_projection_; }
    const Vec3& CameraPosition() const { return camera_position_; }
    const ViewportRect& Rect() const { return rect_; }
    const Frustum& GetFrustum() const { return frustum_; }

    // Opaque and cut-out meshes, cut-outs after the rest, each by material, mesh and then
    // nearest first.
    const std::vector<Item>& Opaque() const { return opaque_; }
    // Transparent and additive meshes, particles and trails, farthest first.
    const std::vector<Item>& Transparent() const { return transparent_; }
    // One entry per terrain of the scene; only the first TerrainCount() are in use.
    const std::vector<TerrainPart>& Terrains() const { return terrains_; }
    int TerrainCount() const { return terrain_count_; }
    // Meshes left out because they lie outside the view.
    int CulledCount() const { return culled_; }

    // The shared plain white material, for renderers without one.
    static const Material& DefaultMaterial();

  private:
    void AddMesh(const Mesh& mesh, const Material& material, const Mat4& model);
    void AddEffect(Kind kind, const ParticleSystem* particles, const TrailRenderer* trail,
                   const Vec3& centre);
    void Sort();

    const Camera* camera_ = nullptr;
    Mat4 view_{1.0f};
    Mat4 projection_{1.0f};
    Mat4 view_projection_{1.0f};
    Vec3 camera_position_{0.0f};
    Vec3 camera_forward_{0.0f, 0.0f, 1.0f};
    ViewportRect rect_;
    Frustum frustum_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<TerrainPart> terrains_;
    int terrain_count_ = 0;
    int culled_ = 0;
};

}  // namespace engine
