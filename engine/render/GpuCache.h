#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
    // call (the software renderer pays a set-up per instance, so billboards are not instances).
    struct GrassBuffers {
        unsigned vao = 0;
        int plants = 0;
    };
    // One billboard (grass plant, particle).
    struct Billboard {
        Vec3 position{0.0f};
        Vec2 size{1.0f};
        std::uint32_t color = 0xffffffffu;
    };
    // One corner of a billboard as the GPU reads it: which corner (x -0.5 to 0.5, y 0 to 1)
    // and the billboard's own values.
    struct BillboardCorner {
        Vec2 corner{0.0f};
        Billboard billboard;
    };

    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    MeshBuffers Upload(const Mesh& mesh);
    // The GL name of a texture; a plain white one for null.
    unsigned Upload(const Texture* texture);
    GrassBuffers Upload(const TerrainRenderer::GrassBatch& batch);

    // The four corners of a billboard, in the order the quad indices expect.
    static void AppendCorners(const Billboard& billboard, std::vector<BillboardCorner>& out);
    // Describes billboard corners read from the bound array buffer from byte `first` on: the
    // corner at attribute 0, the billboard at attributes 4 to 6.
    static void DescribeBillboardCorners(size_t first = 0);
    // An index buffer drawing at least `quads` quads of four corners each as triangles.
    unsigned QuadIndices(int quads);
    // Describes mesh vertices read from the bound array buffer at attributes 0 to 3.
    static void DescribeVertices();

  private:
    unsigned generation_;
    unsigned quad_indices_ = 0;
    int quad_capacity_ = 0;
    const Texture* white_;
};

}  // namespace engine
