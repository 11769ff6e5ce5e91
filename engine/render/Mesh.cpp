/*
 * Holds a triangle list and keeps its box and revision in step with it. Set takes in outside data,
 * removes triangles whose indices are out of range and then measures the box, which lets
 * RecalculateNormals and Append index vertices without checks. The public methods that change data
 * raise the revision at the end, which is how the renderer notices; the private helpers leave that
 * to their callers.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    Set(std::move(vertices), std::move(indices));
}

void Mesh::Set(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    DropBadTriangles();
    UpdateBounds();
    ++revision_;
}

void Mesh::DropBadTriangles() {
    // Leftover indices that do not fill a triangle are ignored: of 8 indices the first 6 are
    // examined and 2 count as stray.
    const size_t whole = indices_.size() - indices_.size() % 3;
    const auto vertex_count = static_cast<std::uint32_t>(vertices_.size());
    size_t kept = 0;
    size_t dropped = 0;
    for (size_t i = 0; i < whole; i += 3) {
        if (indices_[i] < vertex_count && indices_[i + 1] < vertex_count &&
            indices_[i + 2] < vertex_count) {
            // Compacts in place. The write position never passes the read position, so no unread
            // index is overwritten.
            indices_[kept] = indices_[i];
            indices_[kept + 1] = indices_[i + 1];
            indices_[kept + 2] = indices_[i + 2];
            kept += 3;
        } else {
            ++dropped;
        }
    }
    if (dropped > 0 || whole != indices_.size()) {
        Log::Warning("mesh: " + std::to_string(dropped) + " triangles with missing vertices and " +
                     std::to_string(indices_.size() - whole) + " stray indices dropped");
    }
    indices_.resize(kept);
}

void Mesh::UpdateBounds() {
    if (vertices_.empty()) {
        bounds_min_ = bounds_max_ = Vec3(0.0f);
        return;
    }
    // Starts from a real vertex, since starting from zero would stretch the box to the origin.
    bounds_min_ = bounds_max_ = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
        bounds_min_ = glm::min(bounds_min_, v.position);
        bounds_max_ = glm::max(bounds_max_, v.position);
    }
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(vertices_.size(), Vec3(0.0f));
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const Vec3& a = vertices_[indices_[i]].position;
        const Vec3& b = vertices_[indices_[i + 1]].position;
        const Vec3& c = vertices_[indices_[i + 2]].position;
        // Unnormalised: larger triangles weigh more.
        const Vec3 n = glm::cross(b - a, c - a);
        sums[indices_[i]] += n;
        sums[indices_[i + 1]] += n;
        sums[indices_[i + 2]] += n;
    }
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const float length = glm::length(sums[i]);
        // Vertices used by no triangle, or whose triangles cancel out, have no direction to scale
        // and point up instead.
        vertices_[i].normal = length > 1e-12f ? sums[i] / length : Vec3(0.0f, 1.0f, 0.0f);
    }
    ++revision_;
}

void Mesh::Append(const Mesh& part, const Mat4& transform) {
    // Taken before any vertex is added: with 4 vertices present, the part's index 0 becomes 4.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // The inverse transpose keeps normals at right angles to surfaces under uneven scaling.
    // Scaling x by 2 turns the normal direction (1, 1, 0) into (0.5, 1, 0), which is then brought
    // back to length one.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns triangles inside out; swapping two corners keeps them facing
    // out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    vertices_.reserve(vertices_.size() + part.vertices_.size());
    for (MeshVertex v : part.vertices_) {
        v.position = Vec3(transform * Vec4(v.position, 1.0f));
        const Vec3 n = normal_matrix * v.normal;
        const float length = glm::length(n);
        v.normal = length > 1e-12f ? n / length : Vec3(0.0f, 1.0f, 0.0f);
        vertices_.push_back(v);
    }
    indices_.reserve(indices_.size() + part.indices_.size());
    for (size_t i = 0; i + 2 < part.indices_.size(); i += 3) {
        indices_.push_back(base + part.indices_[i]);
        indices_.push_back(base + part.indices_[mirrored ? i + 2 : i + 1]);
        indices_.push_back(base + part.indices_[mirrored ? i + 1 : i + 2]);
    }
    UpdateBounds();
    ++revision_;
}

void Mesh::SetColor(Color color) {
    const std::uint32_t packed = PackColor(color);
    // Overwrites every vertex, so parts that need different colours are painted before being
    // appended; Append carries their colours over.
    for (MeshVertex& v : vertices_) {
        v.color = packed;
    }
    ++revision_;
}

std::uint32_t Mesh::PackColor(Color color) {
    auto byte = [](float v) {
        // Rounds to the nearest step, so 0.5 gives 127.5 and is stored as 128. Clamping first
        // keeps a channel from spilling into its neighbours' bits.
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Opaque red packs to 0xff0000ff.
    return byte(color.r) | (byte(color.g) << 8) | (byte(color.b) << 16) | (byte(color.a) << 24);
}

Color Mesh::UnpackColor(std::uint32_t packed) {
    auto channel = [packed](int shift) {
        return static_cast<float>((packed >> shift) & 0xffu) / 255.0f;
    };
    return {channel(0), channel(8), channel(16), channel(24)};
}

}  // namespace engine
