#include "content/track/TerrainShaper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/terrain/TerrainData.h"

namespace content {

void TerrainShaper::Shape(engine::TerrainData& terrain, const RoadSpline& road, float road_width,
                          const Hills& hills) {
    const int res = terrain.Resolution();
    const float cell = terrain.CellSize();
    const float offset = static_cast<float>(hills.seed % 1000) * 17.31f;
    std::vector<float> natural(static_cast<size_t>(res) * static_cast<size_t>(res));
    for (int z = 0; z < res; ++z) {
        for (int x = 0; x < res; ++x) {
            const float fx = static_cast<float>(x) * cell / hills.wavelength + offset;
            const float fz = static_cast<float>(z) * cell / hills.wavelength + offset * 0.5f;
            const float n = engine::math::PerlinNoise(fx, fz) * 0.7f +
                            engine::math::PerlinNoise(fx * 2.7f, fz * 2.7f) * 0.3f;
            natural[static_cast<size_t>(z * res + x)] = (n - 0.5f) * 2.0f * hills.amplitude;
        }
    }

    // For every ground sample near the road: the horizontal distance to the nearest road sample
    // and that sample's height.
    std::vector<float> nearest(natural.size(), std::numeric_limits<float>::max());
    std::vector<float> bed(natural.size(), 0.0f);
    const float reach = 0.5f * road_width + kShoulder;
    const int radius = static_cast<int>(std::ceil(reach / cell)) + 1;
    for (const RoadSpline::Sample& s : road.Samples()) {
        const int cx = static_cast<int>(std::lround(s.position.x / cell));
        const int cz = static_cast<int>(std::lround(s.position.z / cell));
        for (int z = std::max(0, cz - radius); z <= std::min(res - 1, cz + radius); ++z) {
            for (int x = std::max(0, cx - radius); x <= std::min(res - 1, cx + radius); ++x) {
                const float dx = static_cast<float>(x) * cell - s.position.x;
                const float dz = static_cast<float>(z) * cell - s.position.z;
                const float d = std::sqrt(dx * dx + dz * dz);
                const size_t i = static_cast<size_t>(z * res + x);
                if (d < nearest[i]) {
                    nearest[i] = d;
                    bed[i] = s.position.y - kBedDepth;
                }
            }
        }
    }

    const float flat = 0.5f * road_width + 1.5f;
    for (int z = 0; z < res; ++z) {
        for (int x = 0; x < res; ++x) {
            const size_t i = static_cast<size_t>(z * res + x);
            float h = natural[i];
            if (nearest[i] < reach) {
                const float t = std::clamp((nearest[i] - flat) / (reach - flat), 0.0f, 1.0f);
                const float blend = t * t * (3.0f - 2.0f * t);
                // Under the road the ground never rises above the road bed.
                h = bed[i] + (h - bed[i]) * blend;
                if (nearest[i] <= flat) {
                    h = std::min(h, bed[i]);
                }
            }
            terrain.SetHeightAt(x, z, h);
        }
    }
}

}  // namespace content
