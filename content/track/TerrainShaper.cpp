#include "content/track/TerrainShaper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/terrain/TerrainData.h"

namespace content {
namespace {

// Calls `visit(x, z, dx, dz)` for every grid sample within `radius` cells of `centre` (in both
// directions), with the sample's horizontal offset from the centre in metres.
template <typename Visit>
void ForEachCellNear(int res, float cell, const engine::Vec3& centre, int radius, Visit visit) {
    const int cx = static_cast<int>(std::lround(centre.x / cell));
    const int cz = static_cast<int>(std::lround(centre.z / cell));
    for (int z = std::max(0, cz - radius); z <= std::min(res - 1, cz + radius); ++z) {
        for (int x = std::max(0, cx - radius); x <= std::min(res - 1, cx + radius); ++x) {
            visit(x, z, static_cast<float>(x) * cell - centre.x,
                  static_cast<float>(z) * cell - centre.z);
        }
    }
}

}  // namespace

float TerrainShaper::NaturalHeight(float x, float z, const Hills& hills) {
    const float offset = static_cast<float>(hills.seed % 1000) * 17.31f;
    const float fx = x / hills.wavelength + offset;
    const float fz = z / hills.wavelength + offset * 0.5f;
    const float n = engine::math::PerlinNoise(fx, fz) * 0.7f +
                    engine::math::PerlinNoise(fx * 2.7f, fz * 2.7f) * 0.3f;
    return (n - 0.5f) * 2.0f * hills.amplitude;
}

float TerrainShaper::EdgeRise(float x, float z, float size, const Edge& edge) {
    if (!(edge.width > 0.0f)) {
        return 0.0f;
    }
    const float nearest = std::min(std::min(x, size - x), std::min(z, size - z));
    const float inside = std::clamp(1.0f - nearest / edge.width, 0.0f, 1.0f);
    return edge.height * inside * inside;
}

void TerrainShaper::Shape(engine::TerrainData& terrain, const RoadSpline& road, float road_width,
                          const Hills& hills, const std::vector<float>& banking_per_sample,
                          const Edge& edge) {
    const int res = terrain.Resolution();
    const float cell = terrain.CellSize();
    const float half = 0.5f * road_width;

    // For every ground sample near the road: the horizontal distance to the nearest road sample
    // and the height of the road bed right above it.
    std::vector<float> nearest(static_cast<size_t>(res) * static_cast<size_t>(res),
                               std::numeric_limits<float>::max());
    std::vector<float> bed(nearest.size(), 0.0f);
    const float reach = half + kWidestShoulder;
    const int radius = static_cast<int>(std::ceil(reach / cell)) + 1;
    const auto& samples = road.Samples();
    for (size_t k = 0; k < samples.size(); ++k) {
        const RoadSpline::Sample& s = samples[k];
        const float bank = k < banking_per_sample.size() ? banking_per_sample[k] : 0.0f;
        const float slope = std::tan(bank * engine::math::kDegToRad);
        ForEachCellNear(res, cell, s.position, radius, [&](int x, int z, float dx, float dz) {
            const float d = dx * dx + dz * dz;
            const size_t i = static_cast<size_t>(z * res + x);
            if (d < nearest[i]) {
                nearest[i] = d;
                // Beyond the edges the bed keeps the height of the edge beside it.
                const float lateral = std::clamp(dx * s.right.x + dz * s.right.z, -half, half);
                bed[i] = s.position.y - kBedDepth - lateral * slope;
            }
        });
    }

    const float flat = half + 1.5f;
    for (int z = 0; z < res; ++z) {
        for (int x = 0; x < res; ++x) {
            const size_t i = static_cast<size_t>(z * res + x);
            const float px = static_cast<float>(x) * cell;
            const float pz = static_cast<float>(z) * cell;
            float h = NaturalHeight(px, pz, hills) + EdgeRise(px, pz, terrain.Size(), edge);
            const float d = std::sqrt(nearest[i]);
            // A road well above or below the hills gets a bank or a cutting graded gently
            // enough to drive back up, not a cliff.
            const float shoulder =
                std::clamp(std::abs(h - bed[i]) * kGrade, kShoulder, kWidestShoulder);
            const float blend_end = half + shoulder;
            if (d < blend_end) {
                const float t = std::clamp((d - flat) / (blend_end - flat), 0.0f, 1.0f);
                const float blend = t * t * (3.0f - 2.0f * t);
                // Under the road the ground never rises above the road bed.
                h = bed[i] + (h - bed[i]) * blend;
                if (d <= flat) {
                    h = std::min(h, bed[i]);
                }
            }
            terrain.SetHeightAt(x, z, h);
        }
    }
}

void TerrainShaper::Paint(engine::TerrainData& terrain, const RoadSpline& road, float road_width) {
    constexpr int kGround = 0;
    constexpr int kPath = 2;
    const int res = kWeightResolution;
    terrain.SetTextureLayers(3, res);
    terrain.SetGrassLayers(2, res / 2);
    const float cell = terrain.Size() / static_cast<float>(res - 1);
    for (int z = 0; z < res; ++z) {
        for (int x = 0; x < res; ++x) {
            terrain.SetWeight(x, z, kGround, 1.0f);
        }
    }
    const float reach = 0.5f * road_width + 1.0f;
    const int radius = static_cast<int>(std::ceil(reach / cell));
    for (const RoadSpline::Sample& s : road.Samples()) {
        ForEachCellNear(res, cell, s.position, radius, [&](int x, int z, float dx, float dz) {
            if (dx * dx + dz * dz <= reach * reach) {
                terrain.SetWeight(x, z, kGround, 0.0f);
                terrain.SetWeight(x, z, kPath, 1.0f);
            }
        });
    }
}

}  // namespace content
