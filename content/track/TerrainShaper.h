#pragma once

#include <cstdint>
#include <vector>

#include "content/track/RoadSpline.h"

namespace engine {
class TerrainData;
}

namespace content {

// Shapes a terrain around a road: rolling hills from noise, levelled under the road and blended
// back into the hills beside it. Terrain coordinates: metres from the terrain's corner.
class TerrainShaper {
  public:
    struct Hills {
        float amplitude = 12.0f;    // metres
        float wavelength = 220.0f;  // metres
        std::uint32_t seed = 1;
    };

    // A bank at the world's edge, when a record asks for one: over the last `width` metres inside
    // each side of the terrain the ground rises by up to `height`, steepest at the very edge. The
    // walls beyond the terrain's sides close the world either way.
    struct Edge {
        float width = 60.0f;  // metres
        float height = 0.0f;  // metres
    };

    // How far beside the road's edge the ground blends back into the hills: at least
    // kShoulder, and wider where the road runs high above or deep below them, so the bank
    // falls at most 1 in kGrade (the smooth blend is steepest at its middle, about 1.5 times
    // the mean slope), up to kWidestShoulder.
    static constexpr float kShoulder = 14.0f;
    static constexpr float kGrade = 4.0f;
    static constexpr float kWidestShoulder = 48.0f;
    // The ground under the road lies this far below the road's centre line.
    static constexpr float kBedDepth = 0.12f;

    // Banking (degrees per road sample, as RoadGeometry takes it) tilts the bed with the road;
    // the edge rises over the hills before the road's bed is laid.
    static void Shape(engine::TerrainData& terrain, const RoadSpline& road, float road_width,
                      const Hills& hills, const std::vector<float>& banking_per_sample,
                      const Edge& edge);
    // Texture layers as the terrain painting expects them: 0 ground everywhere, 1 rock (left
    // for the painting by steepness), 2 the path under the road and its shoulders; and two
    // empty grass layers at half the weights' resolution.
    static constexpr int kWeightResolution = 512;
    static void Paint(engine::TerrainData& terrain, const RoadSpline& road, float road_width);
    // The height of the hills alone at a point of the terrain.
    static float NaturalHeight(float x, float z, const Hills& hills);
    // How far the ground rises at a point of a terrain `size` metres wide for its edge.
    static float EdgeRise(float x, float z, float size, const Edge& edge);
};

}  // namespace content
