/*
 * Builds ten tree species out of cylinders, spheres, cones and boxes, each as a near mesh and a
 * far mesh with fewer sides and, except for the cypress and the cactus, fewer parts. A maker
 * function takes a Detail, appends coloured parts to one mesh through Add and returns it. Make
 * runs a maker once per detail and puts both results behind shared pointers. All keeps them in a
 * static array filled on the first call, where position alone ties a maker to its species index.
 */
#include "content/dressing/TreeModels.h"

#include "content/dressing/MeshParts.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace content {
namespace {

using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Vec3;
using mesh_parts::Add;

// Detail of the round parts: near and far.
struct Detail {
    int segments;
    int rings;
    // Sides of the cylinders; segments serves the spheres and cones.
    int trunk;
};
// Makers recognise the near mesh by segments being above kFar.segments, so this first number must
// stay the larger or the extra parts vanish.
constexpr Detail kNear{8, 6, 6};
constexpr Detail kFar{5, 3, 4};

constexpr Color kBark{0.4f, 0.28f, 0.18f, 1};

void Trunk(Mesh& m, const Detail& d, float radius, float height, const Color& c = kBark,
           const Vec3& lean = Vec3(0.0f)) {
    // Cylinders are centred on their origin, so raising one by half its height puts its foot at y
    // = 0.
    Add(m, MeshBuilder::Cylinder(radius, height, d.trunk), c, Vec3(0, 0.5f * height, 0), Vec3(1.0f),
        lean);
}

void Blob(Mesh& m, const Detail& d, const Color& c, const Vec3& at, const Vec3& size) {
    // A radius of 0.5 gives a sphere one metre across, so size reads directly as the blob's full
    // width, height and depth.
    Add(m, MeshBuilder::Sphere(0.5f, d.segments, d.rings), c, at, size);
}

Mesh Birch(const Detail& d) {
    Mesh m;
    Trunk(m, d, 0.16f, 7.5f, {0.9f, 0.9f, 0.86f, 1});
    const Color leaf{0.48f, 0.68f, 0.26f, 1};
    // Spans 4.5 to 9.1 m, hiding the trunk's top at 7.5.
    Blob(m, d, leaf, {0, 6.8f, 0}, {2.8f, 4.6f, 2.8f});
    if (d.segments > kFar.segments) {
        Blob(m, d, {0.42f, 0.62f, 0.22f, 1}, {0.7f, 5.6f, 0.3f}, {1.8f, 2.4f, 1.8f});
    }
    return m;
}

Mesh Spruce(const Detail& d) {
    Mesh m;
    Trunk(m, d, 0.25f, 2.0f);
    const Color needles{0.1f, 0.3f, 0.16f, 1};
    // The far mesh swaps the four tiers for a single cone with its own measures.
    const int tiers = d.segments > kFar.segments ? 4 : 1;
    for (int k = 0; k < tiers; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(tiers);
        const float radius = tiers == 1 ? 2.4f : 2.6f - 2.0f * t;
        const float height = tiers == 1 ? 10.0f : 4.5f - 1.8f * t;
        // Near tiers start 2.6 m apart but are at least 3.15 m high, so each overlaps the next:
        // the first spans 1.2 to 5.7 and the second starts at 3.8. The last ends at 12.15, the far
        // cone at 11.2.
        const float base = tiers == 1 ? 1.2f : 1.2f + 2.6f * static_cast<float>(k);
        Add(m, MeshBuilder::Cone(radius, height, d.segments),
            k % 2 ? needles : Color{0.12f, 0.34f, 0.18f, 1}, Vec3(0, base + 0.5f * height, 0));
    }
    return m;
}

Mesh Acacia(const Detail& d) {
    Mesh m;
    // The 8 degree lean carries the trunk's top towards negative x, where the crown's centre is
    // also shifted.
    Trunk(m, d, 0.22f, 4.6f, kBark, {0, 0, 8});
    const Color leaf{0.46f, 0.52f, 0.22f, 1};
    Blob(m, d, leaf, {-0.5f, 4.9f, 0}, {7.0f, 1.3f, 6.0f});
    if (d.segments > kFar.segments) {
        Blob(m, d, {0.4f, 0.47f, 0.2f, 1}, {1.4f, 5.3f, 1.0f}, {3.6f, 0.9f, 3.2f});
    }
    return m;
}

Mesh Cypress(const Detail& d) {
    Mesh m;
    Trunk(m, d, 0.2f, 1.4f);
    // One blob from 0.6 to 10.6 m serves both details; just its roundness differs.
    Blob(m, d, {0.12f, 0.28f, 0.16f, 1}, {0, 5.6f, 0}, {1.9f, 10.0f, 1.9f});
    return m;
}

// A conifer with a tall bare trunk: its crown of short stacked cones starts well above the
// ground, so a pine stand reads differently from the skirts of a spruce.
Mesh Pine(const Detail& d) {
    Mesh m;
    Trunk(m, d, 0.22f, 8.0f, {0.58f, 0.34f, 0.2f, 1});
    const Color needles{0.14f, 0.3f, 0.15f, 1};
    const Color light{0.18f, 0.36f, 0.18f, 1};
    if (d.segments <= kFar.segments) {
        // Spans 5.5 to 12.5 m, close to the near crown's 5.6 to 12.7, so the outline holds when
        // the meshes swap.
        Add(m, MeshBuilder::Cone(2.3f, 7.0f, d.segments), needles, Vec3(0, 9.0f, 0));
        return m;
    }
    const float radii[] = {2.5f, 2.1f, 1.6f, 1.0f};
    for (int k = 0; k < 4; ++k) {
        const float base = 5.6f + 1.5f * static_cast<float>(k);
        // Each cone is turned 22 degrees further than the one below, so their edges do not line
        // up.
        Add(m, MeshBuilder::Cone(radii[k], 2.6f, d.segments), k % 2 ? light : needles,
            Vec3(0, base + 1.3f, 0), Vec3(1.0f), {0, 22.0f * static_cast<float>(k), 0});
    }
    return m;
}

Mesh Palm(const Detail& d) {
    Mesh m;
    // A trunk that bends as it rises.
    const int pieces = d.segments > kFar.segments ? 3 : 1;
    Vec3 top{0.0f};
    for (int k = 0; k < pieces; ++k) {
        // Near pieces lean 4, 10 and 16 degrees; the far trunk is one 8 m piece at 4 degrees.
        const float lean = 4.0f + 6.0f * static_cast<float>(k);
        const float length = 8.0f / static_cast<float>(pieces);
        const float rad = lean * engine::math::kDegToRad;
        const Vec3 centre = top + Vec3(std::sin(rad), std::cos(rad), 0.0f) * (0.5f * length);
        // The angle is negated because a positive turn about z tips the top towards negative x,
        // while centre and top advance towards positive x.
        Add(m, MeshBuilder::Cylinder(0.22f - 0.03f * static_cast<float>(k), length, d.trunk),
            {0.55f, 0.45f, 0.32f, 1}, centre, Vec3(1.0f), {0, 0, -lean});
        // The end of this piece is the start of the next, and after the loop it is where the
        // fronds attach.
        top += Vec3(std::sin(rad), std::cos(rad), 0.0f) * length;
    }
    const int fronds = d.segments > kFar.segments ? 7 : 4;
    for (int k = 0; k < fronds; ++k) {
        const float heading = 360.0f * static_cast<float>(k) / static_cast<float>(fronds);
        const float h = heading * engine::math::kDegToRad;
        const Vec3 out{std::sin(h), 0.0f, std::cos(h)};
        // The centre sits 1.5 m out on a 3.4 m frond, so the inner end reaches back to the trunk
        // while the 25 degree pitch drops the tip.
        Add(m, MeshBuilder::Box({0.7f, 0.08f, 3.4f}), {0.26f, 0.5f, 0.18f, 1},
            top + out * 1.5f + Vec3(0, -0.35f, 0), Vec3(1.0f), {25.0f, heading, 0});
    }
    return m;
}

Mesh Oak(const Detail& d) {
    Mesh m;
    Trunk(m, d, 0.45f, 4.0f, {0.36f, 0.27f, 0.2f, 1});
    const Color leaf{0.26f, 0.44f, 0.18f, 1};
    Blob(m, d, leaf, {0, 6.0f, 0}, {7.0f, 5.2f, 7.0f});
    if (d.segments > kFar.segments) {
        // Two smaller clumps on opposite sides break up the round outline.
        Blob(m, d, {0.3f, 0.5f, 0.2f, 1}, {2.0f, 5.4f, 1.0f}, {4.0f, 3.4f, 4.0f});
        Blob(m, d, {0.23f, 0.4f, 0.16f, 1}, {-1.8f, 5.0f, -1.2f}, {4.0f, 3.2f, 4.0f});
    }
    return m;
}

Mesh Bush(const Detail& d) {
    Mesh m;
    const Color leaf{0.3f, 0.46f, 0.2f, 1};
    // No trunk: the blob reaches 0.1 m below ground, which leaves no gap under it.
    Blob(m, d, leaf, {0, 0.8f, 0}, {2.6f, 1.8f, 2.4f});
    if (d.segments > kFar.segments) {
        Blob(m, d, {0.34f, 0.5f, 0.22f, 1}, {1.0f, 0.6f, 0.5f}, {1.6f, 1.2f, 1.6f});
    }
    return m;
}

Mesh Cactus(const Detail& d) {
    Mesh m;
    const Color skin{0.3f, 0.5f, 0.26f, 1};
    // The trunk's side count is used for the arms too, and both details keep them.
    const int seg = d.trunk;
    Add(m, MeshBuilder::Cylinder(0.35f, 4.5f, seg), skin, {0, 2.25f, 0});
    // Two arms: out to the side, then up.
    for (const float side : {-1.0f, 1.0f}) {
        const float base = side > 0.0f ? 1.8f : 2.5f;
        Add(m, MeshBuilder::Cylinder(0.24f, 1.0f, seg), skin, {side * 0.7f, base, 0}, Vec3(1.0f),
            {0, 0, 90});
        // Starts 0.05 m below the side piece's axis to close the elbow. The arms end at 4.25 m on
        // the left and 3.55 m on the right, under the 4.5 m stem.
        Add(m, MeshBuilder::Cylinder(0.24f, 1.8f, seg), skin, {side * 1.15f, base + 0.85f, 0});
    }
    return m;
}

Mesh Eucalyptus(const Detail& d) {
    Mesh m;
    Trunk(m, d, 0.28f, 12.0f, {0.78f, 0.76f, 0.7f, 1});
    const Color leaf{0.38f, 0.5f, 0.38f, 1};
    // Sits around the trunk's top, from 10.5 to 13.5 m; the lower clumps are near detail.
    Blob(m, d, leaf, {0.4f, 12.0f, 0}, {4.4f, 3.0f, 4.0f});
    if (d.segments > kFar.segments) {
        Blob(m, d, {0.42f, 0.54f, 0.42f, 1}, {-1.6f, 9.5f, 0.8f}, {2.6f, 2.0f, 2.4f});
        Blob(m, d, leaf, {1.4f, 8.2f, -1.0f}, {2.0f, 1.6f, 2.0f});
    }
    return m;
}

using Maker = Mesh (*)(const Detail&);

// The name is kept beside two separate const meshes, which callers can share but not alter.
TreeModels::Species Make(const char* name, Maker maker) {
    return {name, std::make_shared<const Mesh>(maker(kNear)),
            std::make_shared<const Mesh>(maker(kFar))};
}

}  // namespace

const std::array<TreeModels::Species, TreeModels::kSpecies>& TreeModels::All() {
    // The order must follow the species index. Leaving an entry out would still compile, with an
    // unnamed species and null meshes at the end.
    static const std::array<Species, kSpecies> species = {
        Make("Abedul", Birch),  Make("Abeto", Spruce),
        Make("Acacia", Acacia), Make("Cipres", Cypress),
        Make("Pino", Pine),     Make("Palmera", Palm),
        Make("Roble", Oak),     Make("Arbusto", Bush),
        Make("Cactus", Cactus), Make("Eucalipto", Eucalyptus),
    };
    return species;
}

}  // namespace content
