#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FrameThrottle.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/SceneDepth.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/StreamBuffer.h"

namespace engine {

class RenderSettings;
class RenderWorld;
class Scene;
class Texture;
class TerrainRenderer;

// What the last frame cost the GPU.
struct RenderStats {
    int cameras = 0;
    int draw_calls = 0;
    std::int64_t triangles = 0;
    int culled = 0;
};

// Draws a scene with OpenGL 3.3 (or OpenGL ES 3.0) into the current context: every active
// camera in depth order, each into its rectangle, then the overlay of 2D quads over the whole
// window. Needs a current context for its whole life.
class Renderer {
  public:
    using Overlay = std::function<void(QuadBatch& batch, int width, int height)>;

    // `gles`: the context is OpenGL ES 3.0 and the shaders are built for it.
    explicit Renderer(bool gles = false);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the shaders could not be built (the reason is in the log); then nothing is
    // drawn.
    bool Ready() const { return ready_; }

    // Draws the scene into a window of `width` × `height` pixels; `time` (seconds) drives grass
    // waving.
    void Render(Scene& scene, int width, int height, float time = 0.0f);
    // Called once per frame after the cameras to fill the quads drawn over them.
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    const RenderStats& Stats() const { return stats_; }
    // Waits until the GPU has drawn everything asked of it, so a frame can be timed.
    void Finish() const;
    // The picture last drawn (call before the frame is presented).
    Screenshot ReadPixels(int width, int height) const;

  private:
    struct Instance {
        Mat4 model{1.0f};
        glm::mat3 normal_matrix{1.0f};
    };
    struct OverlayVertex {
        Vec2 position{0.0f};
        Vec2 uv{0.0f};
        std::uint32_t color = 0xffffffffu;
    };

    void DrawCamera(RenderWorld& world, const RenderSettings& settings, const Camera& camera,
                    int width, int height, float time);
    void CreateShadowMap();
    // Draws the opaque things of the camera's list into the shadow map, as the sun sees a
    // square round the ground ahead of a perspective camera; false (no shadows) otherwise.
    bool DrawShadowMap(const Camera& camera);
    void SetShadowUniforms();
    bool ReceivesShadow(const Vec3& low, const Vec3& high, const Mat4& model) const;
    bool ReceivesShadow(const DrawList::Item& item) const;
    // The programs of each kind, unshadowed before shadowed (and, of meshes, opaque before
    // cut-out).
    std::array<const ShaderLibrary::MeshProgram*, 4> MeshPrograms() const;
    std::array<const ShaderLibrary::TerrainProgram*, 2> TerrainPrograms() const;
    void BindInstances(size_t first);
    bool CastsIntoShadowMap(const DrawList::Item& item, const Vec3& centre) const;
    void Clear(const Camera& camera);
    void SetCameraUniforms(const RenderSettings& settings, const Camera& camera);
    void UseProgram(unsigned program);
    void UploadInstances();
    // `count` copies of the item's mesh in its material, whose matrices are the next `count`
    // uploaded ones.
    void DrawMeshes(const DrawList::Item& item, int count, bool shadowed);
    void ApplyMaterial(const Material& material, const ShaderLibrary::MeshProgram& p);
    void DrawTerrain(const DrawList::TerrainPart& part, const RenderSettings& settings, float time);
    void DrawTerrainChunks(TerrainRenderer& terrain, const Mat4& model,
                           const ShaderLibrary::TerrainProgram& p,
                           const std::vector<const Mesh*>& chunks);
    void DrawSky(const RenderSettings& settings, const Camera& camera);
    // Builds the particles of every particle system (farthest first) and the ribbon of every
    // trail the camera draws, and writes each stream once.
    void StreamTransparent();
    void AppendParticles(const ParticleSystem& system);
    void DrawParticles(const ParticleSystem& system, size_t range);
    void DrawTrail(const TrailRenderer& trail, size_t range);
    void DrawOverlay(int width, int height);
    void SetBlend(BlendMode mode);
    void SetCulling(bool cull);
    void SetDecal(bool decal);

    bool gles_;
    bool ready_ = false;
    std::unique_ptr<ShaderLibrary> shaders_;
    std::unique_ptr<GpuCache> cache_;
    FrameThrottle throttle_{2};
    DrawList draw_list_;
    Overlay overlay_;
    QuadBatch overlay_batch_;
    RenderStats stats_;

    // Per-camera state while drawing.
    Vec3 light_direction_{0.0f, -1.0f, 0.0f};
    Vec3 light_color_{0.0f};
    unsigned current_program_ = 0;
    const Material* current_material_ = nullptr;
    int blend_state_ = -1;
    int cull_state_ = -1;
    int decal_state_ = -1;

    // One shadow map for the sun, fitted to the ground ahead of the camera.
    static constexpr int kShadowSize = 1024;
    static constexpr float kShadowReach = 30.0f;  // half the square's side, metres
    unsigned shadow_fbo_ = 0;
    unsigned shadow_texture_ = 0;
    bool shadows_ = false;
    // This camera drew the map: what comes into its square is drawn with the shadowed programs.
    bool shadowed_ = false;
    Mat4 shadow_matrix_{1.0f};
    // The terrain's pieces in view, outside the map's square and inside it.
    std::array<std::vector<const Mesh*>, 2> terrain_chunks_;

    // Rewritten every camera (every frame for the overlay), all by the rule of StreamBuffer.
    // A see-through item's range in its stream: which of the camera's transparent items it is
    // tells where its particles or ribbon lie.
    struct Range {
        size_t first = 0;
        size_t count = 0;
    };
    unsigned sky_vao_ = 0;
    // Particles nearer the camera than this (metres) are left out; the shader fades them in
    // from here.
    static constexpr float kParticleNearest = 2.5f;
    unsigned particle_vao_ = 0;
    unsigned particle_corner_vbo_ = 0;
    StreamBuffer particle_stream_{StreamBuffer::Kind::Vertices};
    StreamBuffer instance_stream_{StreamBuffer::Kind::Vertices};
    std::vector<Instance> instances_;
    size_t next_instance_ = 0;
    unsigned trail_vao_ = 0;
    StreamBuffer trail_stream_{StreamBuffer::Kind::Vertices};
    unsigned overlay_vao_ = 0;
    StreamBuffer overlay_stream_{StreamBuffer::Kind::Vertices};
    unsigned overlay_ibo_ = 0;
    int overlay_quad_capacity_ = 0;
    std::vector<Range> transparent_ranges_;
    std::vector<std::pair<float, std::uint32_t>> particle_order_;
    std::vector<GpuCache::Billboard> particle_instances_;
    std::vector<RibbonPoint> ribbon_;
    std::vector<MeshVertex> trail_vertices_;
    std::vector<OverlayVertex> overlay_vertices_;
    std::shared_ptr<const Texture> puff_;
    std::shared_ptr<const Texture> tuft_;
    std::shared_ptr<const Texture> clouds_;
    // Particles fade where they meet what is behind them when this camera's depth was copied.
    SceneDepth scene_depth_;
    bool soft_particles_ = false;
};

}  // namespace engine
