/*
 * Builds small meshes by hand for the scenery: blobs, two-sided boards and round bands, plus a
 * helper that merges a tinted, placed part into a larger mesh. The shape functions share no state
 * and return a fresh mesh by value; a caller can use one as it is or pass it to Add, which works
 * on its own copy. The index order of each face decides which side it shows, so corner order and
 * normals have to be changed together.
 */
#include "content/dressing/MeshParts.h"

#include <cmath>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace content::mesh_parts {

using engine::Color;
using engine::Mesh;
using engine::MeshVertex;
using engine::Vec3;

void Add(Mesh& out, Mesh part, const Color& color, const Vec3& position, const Vec3& scale,
         const Vec3& degrees) {
    part.SetColor(color);
    // Read right to left: the part is scaled along its own axes, then turned, then moved. Another
    // order would stretch the part askew or swing it round the origin.
    const engine::Mat4 transform = glm::translate(engine::Mat4(1.0f), position) *
                                   glm::mat4_cast(engine::math::Euler(degrees)) *
                                   glm::scale(engine::Mat4(1.0f), scale);
    out.Append(part, transform);
}

Mesh Lumpy(int segments, int rings, float roughness, std::uint32_t seed, const Color& color,
           const Color& shade) {
    const Mesh sphere = engine::MeshBuilder::Sphere(1.0f, segments, rings);
    std::vector<Vec3> corners;
    std::vector<Color> colours;
    const auto& v = sphere.Vertices();
    const auto& idx = sphere.Indices();
    // A lump per position (not per vertex), so the seams of the sphere stay closed.
    auto lump = [&](const Vec3& p) {
        // Rounding to hundredths means that tiny float differences between copies of one corner
        // seldom change its hash.
        const auto q = [](float f) { return static_cast<std::int32_t>(std::lround(f * 100.0f)); };
        std::uint32_t h = static_cast<std::uint32_t>(q(p.x)) * 73856093u ^
                          static_cast<std::uint32_t>(q(p.y)) * 19349663u ^
                          static_cast<std::uint32_t>(q(p.z)) * 83492791u ^ seed * 2654435761u;
        h = (h ^ (h >> 15)) * 2246822519u;
        const float r = static_cast<float>((h >> 8) & 0xffffu) / 65535.0f;
        // With r from 0 to 1 the factor runs from 1 - roughness to 1 + roughness: a roughness of
        // 0.2 gives radii from 0.8 to 1.2.
        return p * (1.0f - roughness + 2.0f * roughness * r);
    };
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            corners.push_back(lump(v[idx[t + static_cast<size_t>(k)]].position));
        }
        // One colour per triangle, not per corner; triangles 0, 3, 6 and so on take the shade.
        colours.push_back((t / 3) % 3 == 0 ? shade : color);
    }
    return engine::MeshBuilder::FromTriangles(corners, colours);
}

Mesh Board(float length, float height, float u0, float u1) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const float h = 0.5f * length;
    for (const float side : {1.0f, -1.0f}) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        const Vec3 normal{side, 0.0f, 0.0f};
        // The two faces stand 4 cm apart, so they do not share a plane.
        const float x = side * 0.02f;
        const Vec3 corners[4] = {{x, 0, -h}, {x, 0, h}, {x, height, h}, {x, height, -h}};
        const engine::Vec2 uvs[4] = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};
        for (int k = 0; k < 4; ++k) {
            MeshVertex vertex;
            vertex.position = corners[k];
            vertex.normal = normal;
            vertex.uv = uvs[k];
            vertices.push_back(vertex);
        }
        // Both faces list their corners in the same order, so the indices run the opposite way
        // round on one of them to make it face outwards.
        if (side > 0.0f) {
            indices.insert(indices.end(),
                           {first, first + 2, first + 1, first, first + 3, first + 2});
        } else {
            indices.insert(indices.end(),
                           {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    return Mesh(std::move(vertices), std::move(indices));
}

Mesh Band(float radius, float height, int segments, float repeats) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // One more column than segments: the last stands where the first does but carries u = repeats
    // instead of 0. With 64 segments and 3 repeats there are 65 columns, and column 32 has u =
    // 1.5. `segments` must be above zero, and a whole `repeats` makes the picture meet itself.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float a = t * 2.0f * engine::math::kPi;
        const Vec3 out{std::sin(a), 0.0f, std::cos(a)};
        for (int k = 0; k < 2; ++k) {
            MeshVertex vertex;
            vertex.position = out * radius + Vec3(0.0f, k == 0 ? 0.0f : height, 0.0f);
            vertex.normal = -out;
            vertex.uv = {t * repeats, k == 0 ? 1.0f : 0.0f};
            vertices.push_back(vertex);
        }
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        const std::uint32_t b0 = 2 * i;
        const std::uint32_t t0 = b0 + 1;
        const std::uint32_t b1 = b0 + 2;
        const std::uint32_t t1 = b0 + 3;
        // Facing the centre.
        indices.insert(indices.end(), {b0, t0, b1, t0, t1, b1});
    }
    return Mesh(std::move(vertices), std::move(indices));
}

}  // namespace content::mesh_parts
