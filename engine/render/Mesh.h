#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/GpuSlot.h"

namespace engine {

// One corner of a mesh. The colour is packed RGBA8 (red in the lowest byte) and multiplies the
// material's colour, so one mesh can carry many painted parts.
struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
    std::uint32_t color = 0xffffffffu;
};

// Triangles in memory: vertices and an index list, three indices per triangle. A triangle faces
// the side towards which cross(b - a, c - a) points. The renderer uploads the mesh on first use
// and again whenever its revision changes.
class Mesh {
  public:
    Mesh() = default;
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    // Replaces the data. Triangles that name a missing vertex are dropped with a warning.
    void Set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
    bool Empty() const { return indices_.empty(); }

    // Smooth normals from the triangles around each vertex.
    void RecalculateNormals();
    // Turns every vertex by the matrix (normals follow) and paints it, for building one mesh
    // out of several parts.
    void Append(const Mesh& part, const Mat4& transform = Mat4(1.0f));
    void SetColor(Color color);

    // Box around every vertex, in the mesh's own space.
    const Vec3& BoundsMin() const { return bounds_min_; }
    const Vec3& BoundsMax() const { return bounds_max_; }

    unsigned Revision() const { return revision_; }
    GpuSlot& Gpu() const { return gpu_; }

    static std::uint32_t PackColor(Color color);
    static Color UnpackColor(std::uint32_t packed);

  private:
    void DropBadTriangles();
    void UpdateBounds();

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Vec3 bounds_min_{0.0f};
    Vec3 bounds_max_{0.0f};
    unsigned revision_ = 1;
    mutable GpuSlot gpu_;
};

}  // namespace engine
