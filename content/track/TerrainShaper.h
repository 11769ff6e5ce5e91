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

    // How far beside the road's edge the ground blends back into the hills.
    static constexpr float kShoulder = 14.0f;
    // The ground under the road lies this far below the road's centre line.
    static constexpr float kBedDepth = 0.12f;

    // Banking (degrees per road sample, as RoadGeometry takes it) tilts the bed with the road.
    static void Shape(engine::TerrainData& terrain, const RoadSpline& road, float road_width,
                      const Hills& hills, const std::vector<float>& banking_per_sample = {});
    // The height of the hills alone at a point of the terrain.
    static float NaturalHeight(float x, float z, const Hills& hills);
};

}  // namespace content
