#pragma once

#include <cstdint>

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

    static void Shape(engine::TerrainData& terrain, const RoadSpline& road, float road_width,
                      const Hills& hills);
};

}  // namespace content
