/*
 * Generates the vertices and indices of simple solids, flat sheets, terrain patches, ribbons and
 * loose coloured triangles. Most shapes gather their data in a Builder and end with Build, which
 * passes it to the Mesh constructor for checking and measuring. Corners are listed so that cross(b
 * - a, c - a) gives the facing side. Places that need two normals or two texture coordinates get
 * separate vertices. Ribbons skip the Builder: AppendRibbonStrip writes edge vertices only, and
 * Ribbon joins them with triangles.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/terrain/TerrainData.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * math::kPi;

// Collects one mesh. Add returns the new vertex's index for use in Triangle and Quad, and leaves
// the colour at the vertex default.
struct Builder {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const Vec3& position, const Vec3& normal, const Vec2& uv) {
        MeshVertex v;
        v.position = position;
        v.normal = normal;
        v.uv = uv;
        vertices.push_back(v);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // a, b, c, d go round the quad so that cross(b - a, c - a) faces out.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves both lists out, so it is the last call on a builder.
    Mesh Build() { return Mesh(std::move(vertices), std::move(indices)); }
};

// Zero, negative, infinite and NaN sizes all turn into the fallback, so a bad size still gives a
// shape with volume or area.
float Positive(float value, float fallback) {
    return std::isfinite(value) && value > 0.0f ? value : fallback;
}

// A unit direction in the ground plane: angle 0 points along +z and a quarter turn along +x.
// Rising angles therefore run from +z towards +x, and the triangle orders below rely on that.
Vec3 Ring(float angle) {
    return {std::sin(angle), 0.0f, std::cos(angle)};
}

}  // namespace

Mesh MeshBuilder::Box(const Vec3& size) {
    const Vec3 half =
        Vec3(Positive(size.x, 1.0f), Positive(size.y, 1.0f), Positive(size.z, 1.0f)) * 0.5f;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    Builder b;
    for (const Vec3& n : normals) {
        // The face's up direction must not be parallel to its normal, or the cross product below
        // would vanish; top and bottom faces use z instead of y. For the +x face, v is (0, 1, 0)
        // and u becomes (0, 0, -1), and cross(u, v) gives the normal back.
        const Vec3 v = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y) : Vec3(0, 1, 0);
        const Vec3 u = glm::cross(v, n);
        // The normal has one non-zero part, so this multiplication picks the half size of that
        // axis.
        const Vec3 centre = n * half;
        const Vec3 du = u * half;
        const Vec3 dv = v * half;
        // Each face has its own four corners, 24 in the whole box, because shared corners could
        // hold only one normal and the edges would look rounded.
        const std::uint32_t p0 = b.Add(centre - du - dv, n, {0, 1});
        const std::uint32_t p1 = b.Add(centre + du - dv, n, {1, 1});
        const std::uint32_t p2 = b.Add(centre + du + dv, n, {1, 0});
        const std::uint32_t p3 = b.Add(centre - du + dv, n, {0, 0});
        b.Quad(p0, p1, p2, p3);
    }
    return b.Build();
}

Mesh MeshBuilder::Plane(float width, float depth, int subdivisions) {
    width = Positive(width, 1.0f);
    depth = Positive(depth, 1.0f);
    const int n = std::clamp(subdivisions, 1, 1024);
    Builder b;
    for (int iz = 0; iz <= n; ++iz) {
        for (int ix = 0; ix <= n; ++ix) {
            const float u = static_cast<float>(ix) / static_cast<float>(n);
            const float t = static_cast<float>(iz) / static_cast<float>(n);
            b.Add({(u - 0.5f) * width, 0.0f, (t - 0.5f) * depth}, {0, 1, 0}, {u, 1.0f - t});
        }
    }
    // A row holds one more vertex than it has cells. With n = 2 a row is 3 long, and the cell at
    // (1, 1) uses vertices 4, 7, 8 and 5.
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (int iz = 0; iz < n; ++iz) {
        for (int ix = 0; ix < n; ++ix) {
            const std::uint32_t p =
                static_cast<std::uint32_t>(iz) * row + static_cast<std::uint32_t>(ix);
            // Going towards +z first and then +x makes the cell face up.
            b.Quad(p, p + row, p + row + 1, p + 1);
        }
    }
    return b.Build();
}

Mesh MeshBuilder::Quad(float width, float height) {
    const float hw = Positive(width, 1.0f) * 0.5f;
    const float hh = Positive(height, 1.0f) * 0.5f;
    // The quad faces -z, which is why the corners run up the left side first and then across.
    const Vec3 n(0, 0, -1);
    Builder b;
    const std::uint32_t p0 = b.Add({-hw, -hh, 0}, n, {0, 1});
    const std::uint32_t p1 = b.Add({-hw, hh, 0}, n, {0, 0});
    const std::uint32_t p2 = b.Add({hw, hh, 0}, n, {1, 0});
    const std::uint32_t p3 = b.Add({hw, -hh, 0}, n, {1, 1});
    b.Quad(p0, p1, p2, p3);
    return b.Build();
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
    radius = Positive(radius, 0.5f);
    const float hh = Positive(height, 1.0f) * 0.5f;
    // Three segments are the fewest that enclose a volume.
    const int s = std::clamp(segments, 3, 256);
    Builder b;
    // The last step lands on the first one's position but carries u = 1 instead of 0. Sharing that
    // vertex would squeeze the whole texture backwards into the final segment.
    for (int i = 0; i <= s; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s);
        const Vec3 dir = Ring(t * kTwoPi);
        b.Add(dir * radius + Vec3(0, -hh, 0), dir, {t, 1});
        b.Add(dir * radius + Vec3(0, hh, 0), dir, {t, 0});
    }
    for (int i = 0; i < s; ++i) {
        const auto p = static_cast<std::uint32_t>(2 * i);
        // Vertices come in bottom and top pairs, so segment i starts at 2 * i and its neighbour
        // lies two further on.
        b.Quad(p, p + 2, p + 3, p + 1);
    }
    // The caps repeat the rim vertices, since their normals point straight down or up while those
    // of the wall point outwards.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 n(0, side, 0);
        const std::uint32_t centre = b.Add(n * hh, n, {0.5f, 0.5f});
        const std::uint32_t first = centre + 1;
        for (int i = 0; i <= s; ++i) {
            const Vec3 dir = Ring(static_cast<float>(i) / static_cast<float>(s) * kTwoPi);
            b.Add(dir * radius + n * hh, n, {0.5f + dir.x * 0.5f, 0.5f - dir.z * 0.5f});
        }
        for (int i = 0; i < s; ++i) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(i);
            // Rim order from +z towards +x faces up; the bottom cap swaps two corners to face
            // down.
            if (side > 0.0f) {
                b.Triangle(centre, a, a + 1);
            } else {
                b.Triangle(centre, a + 1, a);
            }
        }
    }
    return b.Build();
}

Mesh MeshBuilder::Cone(float radius, float height, int segments) {
    radius = Positive(radius, 0.5f);
    height = Positive(height, 1.0f);
    const float hh = height * 0.5f;
    const int s = std::clamp(segments, 3, 256);
    // The side's normal leans up by the slope of the side.
    const float slope = std::atan2(radius, height);
    Builder b;
    for (int i = 0; i < s; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(s);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(s);
        const float mid = (t0 + t1) * 0.5f * kTwoPi;
        // With radius 3 and height 4 the normal is 0.8 outwards and 0.6 up, at right angles to a
        // side that runs 3 inwards and 4 up.
        auto normal = [slope](float angle) {
            return Ring(angle) * std::cos(slope) + Vec3(0, std::sin(slope), 0);
        };
        const std::uint32_t a =
            b.Add(Ring(t0 * kTwoPi) * radius - Vec3(0, hh, 0), normal(t0 * kTwoPi), {t0, 1});
        const std::uint32_t c =
            b.Add(Ring(t1 * kTwoPi) * radius - Vec3(0, hh, 0), normal(t1 * kTwoPi), {t1, 1});
        // The tip has no single normal, so every segment gets its own tip vertex with the normal
        // of the segment's middle angle.
        const std::uint32_t tip = b.Add({0, hh, 0}, normal(mid), {(t0 + t1) * 0.5f, 0});
        b.Triangle(a, c, tip);
    }
    const Vec3 down(0, -1, 0);
    const std::uint32_t centre = b.Add({0, -hh, 0}, down, {0.5f, 0.5f});
    for (int i = 0; i <= s; ++i) {
        const Vec3 dir = Ring(static_cast<float>(i) / static_cast<float>(s) * kTwoPi);
        b.Add(dir * radius - Vec3(0, hh, 0), down, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
    }
    for (int i = 0; i < s; ++i) {
        // The rim vertices follow directly after the centre, hence the extra 1.
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
        b.Triangle(centre, a + 1, a);
    }
    return b.Build();
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
    radius = Positive(radius, 0.5f);
    const int s = std::clamp(segments, 3, 256);
    // With a single ring the loop below would write no triangles at all, because that ring would
    // touch both poles.
    const int r = std::clamp(rings, 2, 256);
    Builder b;
    for (int j = 0; j <= r; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(r);
        // Runs from 0 at the top pole to pi at the bottom one.
        const float phi = v * math::kPi;
        for (int i = 0; i <= s; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(s);
            // Already of length one, so it serves as the normal and, times the radius, as the
            // position.
            const Vec3 n = Ring(u * kTwoPi) * std::sin(phi) + Vec3(0, std::cos(phi), 0);
            b.Add(n * radius, n, {u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(s + 1);
    for (int j = 0; j < r; ++j) {
        for (int i = 0; i < s; ++i) {
            const std::uint32_t top =
                static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            // The same column one row further down. Across all rows this gives s * (2r - 2)
            // triangles: 8 segments and 4 rings make 48.
            const std::uint32_t bottom = top + row;
            // Rows next to the poles have one corner squeezed to a point: one triangle each.
            if (j > 0) {
                b.Triangle(bottom, top + 1, top);
            }
            if (j < r - 1) {
                b.Triangle(bottom, bottom + 1, top + 1);
            }
        }
    }
    return b.Build();
}

Mesh MeshBuilder::HeightField(const TerrainData& terrain, int first_x, int first_z, int cells,
                              int stride, float skirt_depth) {
    // Index of the last height sample along a side; there is one cell fewer than there are
    // samples.
    const int last = terrain.Resolution() - 1;
    stride = std::max(1, stride);
    first_x = std::clamp(first_x, 0, last);
    first_z = std::clamp(first_z, 0, last);
    cells = std::clamp(cells, 1, last);
    // The last step is shortened when the stride does not divide the span, so no strip is lost.
    const int span_x = std::max(1, std::min(cells, last - first_x));
    const int span_z = std::max(1, std::min(cells, last - first_z));
    // Division rounded up. A span of 10 with stride 4 takes 3 steps, at offsets 0, 4, 8 and 10,
    // where the last is cut short by the min in sx.
    const int steps_x = (span_x + stride - 1) / stride;
    const int steps_z = (span_z + stride - 1) / stride;
    auto sx = [&](int jx) { return first_x + std::min(jx * stride, span_x); };
    auto sz = [&](int jz) { return first_z + std::min(jz * stride, span_z); };
    const float cell = terrain.CellSize();
    const float size = terrain.Size();
    Builder b;
    auto sample = [&](int ix, int iz, float drop) {
        // A patch that begins at the last sample still has a span of one and would read past the
        // edge; clamping folds that strip onto the edge instead.
        ix = std::min(ix, last);
        iz = std::min(iz, last);
        const float x = static_cast<float>(ix) * cell;
        const float z = static_cast<float>(iz) * cell;
        // Positions and texture coordinates are those of the whole terrain, not of the patch, so
        // separate patches line up. The normal is also taken from the terrain, which gives patches
        // meeting at a sample the same shading there.
        return b.Add({x, terrain.HeightAt(ix, iz) - drop, z}, terrain.SampleNormal(x, z),
                     {x / size, z / size});
    };
    // The grid goes into the empty builder first, row by row, because the index formula in at()
    // counts from vertex 0.
    for (int jz = 0; jz <= steps_z; ++jz) {
        for (int jx = 0; jx <= steps_x; ++jx) {
            sample(sx(jx), sz(jz), 0.0f);
        }
    }
    const auto row = static_cast<std::uint32_t>(steps_x + 1);
    auto at = [row](int jx, int jz) {
        return static_cast<std::uint32_t>(jz) * row + static_cast<std::uint32_t>(jx);
    };
    for (int jz = 0; jz < steps_z; ++jz) {
        for (int jx = 0; jx < steps_x; ++jx) {
            b.Quad(at(jx, jz), at(jx, jz + 1), at(jx + 1, jz + 1), at(jx + 1, jz));
        }
    }
    if (skirt_depth > 0.0f) {
        // Walk the border once round; each edge vertex gets a twin below it.
        std::vector<std::pair<int, int>> border;
        // Each side leaves out its final corner, which the next side begins with, so no corner is
        // repeated. A grid of 3 by 2 steps gives 3 + 2 + 3 + 2 = 10 entries.
        for (int jx = 0; jx < steps_x; ++jx)
            border.emplace_back(jx, 0);
        for (int jz = 0; jz < steps_z; ++jz)
            border.emplace_back(steps_x, jz);
        for (int jx = steps_x; jx > 0; --jx)
            border.emplace_back(jx, steps_z);
        for (int jz = steps_z; jz > 0; --jz)
            border.emplace_back(0, jz);
        std::vector<std::uint32_t> low;
        low.reserve(border.size());
        for (const auto& [jx, jz] : border) {
            low.push_back(sample(sx(jx), sz(jz), skirt_depth));
        }
        for (size_t i = 0; i < border.size(); ++i) {
            // Wraps round, joining the last border vertex to the first.
            const size_t next = (i + 1) % border.size();
            b.Quad(at(border[i].first, border[i].second), low[i], low[next],
                   at(border[next].first, border[next].second));
        }
    }
    return b.Build();
}

// Adds two vertices a point, the minus side first, and leaves what is already in out alone, so
// several strips can share one list. Triangles are up to the caller.
void MeshBuilder::AppendRibbonStrip(const RibbonPoint* points, int count,
                                    std::vector<MeshVertex>& out) {
    // Used when the very first points coincide and there is no earlier side to keep.
    Vec3 last_side(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        const RibbonPoint& p = points[i];
        // The direction at a point runs from its predecessor to its successor, which evens out
        // bends. At either end the missing neighbour is replaced by the point itself.
        const Vec3 ahead = points[std::min(i + 1, count - 1)].position;
        const Vec3 behind = points[std::max(i - 1, 0)].position;
        // At right angles to both the normal and the path: with the normal up and the path along
        // +z, the side is +x.
        Vec3 side = glm::cross(p.normal, ahead - behind);
        const float length = glm::length(side);
        // Points on top of each other give no direction: keep the last one.
        side = length > 1e-9f ? side / length : last_side;
        last_side = side;
        const Vec3 half = side * (p.width * 0.5f);
        MeshVertex v;
        v.normal = p.normal;
        v.color = Mesh::PackColor(p.color);
        v.position = p.position - half;
        v.uv = {0.0f, p.v};
        out.push_back(v);
        v.position = p.position + half;
        v.uv = {1.0f, p.v};
        out.push_back(v);
    }
}

Mesh MeshBuilder::Ribbon(const std::vector<RibbonPoint>& points) {
    std::vector<MeshVertex> vertices;
    if (points.size() < 2) {
        Log::Warning("ribbon mesh: needs at least two points");
        return Mesh();
    }
    AppendRibbonStrip(points.data(), static_cast<int>(points.size()), vertices);
    std::vector<std::uint32_t> indices;
    // Each step of two moves on by one point: 3 points give 6 vertices and two quads, at i = 0 and
    // i = 2.
    for (std::uint32_t i = 0; i + 3 < vertices.size(); i += 2) {
        // Left and right edges of this point and the next; faces along the points' normal.
        const Vec3 across = vertices[i + 1].position - vertices[i].position;
        const Vec3 along = vertices[i + 2].position - vertices[i].position;
        // Tests which way the quad would face before choosing the corner order. A negative width,
        // for example, swaps the two edges and takes the other branch.
        if (glm::dot(glm::cross(along, across), vertices[i].normal) >= 0.0f) {
            indices.insert(indices.end(), {i, i + 2, i + 3, i, i + 3, i + 1});
        } else {
            indices.insert(indices.end(), {i, i + 3, i + 2, i, i + 1, i + 3});
        }
    }
    return Mesh(std::move(vertices), std::move(indices));
}

Mesh MeshBuilder::FromTriangles(const std::vector<Vec3>& corners,
                                const std::vector<Color>& triangle_colors) {
    if (corners.size() % 3 != 0) {
        Log::Warning("triangle mesh: " + std::to_string(corners.size()) +
                     " corners is not a whole number of triangles; the rest is dropped");
    }
    // Whole division drops the leftovers: 7 corners make 2 triangles.
    const size_t triangles = corners.size() / 3;
    // An empty colour list is accepted quietly and means white throughout. Surplus colours are
    // ignored.
    if (!triangle_colors.empty() && triangle_colors.size() != triangles) {
        Log::Warning(
            "triangle mesh: colour count differs from triangle count; missing ones are white");
    }
    Builder b;
    for (size_t t = 0; t < triangles; ++t) {
        const Vec3& a = corners[3 * t];
        const Vec3& c1 = corners[3 * t + 1];
        const Vec3& c2 = corners[3 * t + 2];
        // The triangle's three vertices share this normal and belong to no other triangle, which
        // gives flat shading and one clear colour each.
        Vec3 n = glm::cross(c1 - a, c2 - a);
        const float length = glm::length(n);
        // A triangle without area has no normal to scale, so it is given one pointing up.
        n = length > 1e-12f ? n / length : Vec3(0, 1, 0);
        const std::uint32_t color =
            t < triangle_colors.size() ? Mesh::PackColor(triangle_colors[t]) : 0xffffffffu;
        const std::uint32_t first = b.Add(a, n, {0, 0});
        b.Add(c1, n, {1, 0});
        b.Add(c2, n, {0, 1});
        // Painted afterwards because Add does not take a colour.
        for (std::uint32_t i = first; i < first + 3; ++i) {
            b.vertices[i].color = color;
        }
        b.Triangle(first, first + 1, first + 2);
    }
    return b.Build();
}

}  // namespace engine
