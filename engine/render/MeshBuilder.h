#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class TerrainData;

// One point of a ribbon: the strip lies across `normal` (it faces that way), `width` wide.
struct RibbonPoint {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float width = 1.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Texture coordinate along the ribbon.
    float v = 0.0f;
};

// Meshes built in code. Every solid is centred on its own origin, faces outwards and has
// texture coordinates; odd sizes or counts are brought into range.
class MeshBuilder {
  public:
    static Mesh Box(const Vec3& size = Vec3(1.0f));
    // Lies in the x-z plane and faces up (+y).
    static Mesh Plane(float width = 1.0f, float depth = 1.0f, int subdivisions = 1);
    // Stands in the x-y plane and faces -z (towards a camera behind it looking along +z).
    static Mesh Quad(float width = 1.0f, float height = 1.0f);
    // Axis along y.
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Base at y = -height / 2, tip at +height / 2.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // The samples [first_x, first_x + cells] × [first_z, first_z + cells] of a height field,
    // every `stride`-th one, in the terrain's own space (metres from its corner), with texture
    // coordinates running 0 to 1 over the whole field. A skirt hangs `skirt_depth` metres below
    // the edges to hide seams between pieces drawn at different detail.
    static Mesh HeightField(const TerrainData& terrain, int first_x, int first_z, int cells,
                            int stride = 1, float skirt_depth = 0.0f);
    static Mesh Ribbon(const std::vector<RibbonPoint>& points);
    // Flat-shaded triangles, three corners each, with an optional colour per triangle.
    static Mesh FromTriangles(const std::vector<Vec3>& corners,
                              const std::vector<Color>& triangle_colors = {});

    // The two edge vertices of every ribbon point, in triangle-strip order, appended to `out`.
    static void AppendRibbonStrip(const RibbonPoint* points, int count,
                                  std::vector<MeshVertex>& out);
};

}  // namespace engine
