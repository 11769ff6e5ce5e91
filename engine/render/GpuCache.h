#pragma once

#include <cstdint>

#include "engine/render/TerrainRenderer.h"

namespace engine {

class Mesh;
class Texture;

// Puts meshes, textures and grass on the GPU the first time they are drawn and again whenever
// their revision changes, keeping the GPU copy in the CPU object's slot. One cache lives with
// each renderer, inside one GL context; copies made for an earlier context are rebuilt rather
// than reused, and are never freed through a context that did not make them.
class GpuCache {
  public:
    struct MeshBuffers {
        unsigned vao = 0;
        int index_count = 0;
    };
    // A patch of grass as one indexed list of quads, four corners a plant, drawn in one plain
    // call (the software renderer pays a set-up per instance, so plants are not instances).
    struct GrassBuffers {
        unsigned vao = 0;
        int plants = 0;
    };
    // One billboard (grass plant, particle) as the GPU reads it.
    struct Billboard {
        Vec3 position{0.0f};
        Vec2 size{1.0f};
        std::uint32_t color = 0xffffffffu;
    };

    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    MeshBuffers Upload(const Mesh& mesh);
    // The GL name of a texture; a plain white one for null.
    unsigned Upload(const Texture* texture);
    GrassBuffers Upload(const TerrainRenderer::GrassBatch& batch);

    // A four-corner quad (x -0.5 to 0.5, y 0 to 1) in triangle-strip order, at attribute 0.
    unsigned CornerBuffer() const { return corners_; }
    // Describes billboards read from the bound array buffer at attributes 4 to 6, one per
    // instance.
    static void DescribeBillboards();
    // Describes mesh vertices read from the bound array buffer at attributes 0 to 3.
    static void DescribeVertices();

  private:
    // Makes the shared quad index buffer cover at least `quads` quads.
    void ReserveQuadIndices(int quads);

    unsigned generation_;
    unsigned corners_ = 0;
    unsigned quad_indices_ = 0;
    int quad_capacity_ = 0;
    const Texture* white_;
};

}  // namespace engine
