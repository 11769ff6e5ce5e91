/*
 * Holds a terrain's heights, texture weights and grass densities in flat arrays, and works out
 * heights, normals and steepness between the samples. The three sampling methods build on each
 * other: steepness comes from the normal, the normal from four height samples, and each height
 * from the grid through HeightAt. Weights and grass have no layers until their Set...Layers call,
 * so before it reads give 0 and writes are ignored. An accepted write raises the revision of its
 * own data.
 */
#include "engine/terrain/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Grids beyond these would take gigabytes; a value outside is brought inside with a warning.
constexpr int kMaxResolution = 4097;
constexpr int kMaxLayers = 16;

// Returns the nearest value in range and logs only when that differs, so a resolution of 1 becomes
// 2 with a warning.
int Bounded(int value, int low, int high, const char* what) {
    const int bounded = std::clamp(value, low, high);
    if (bounded != value) {
        Log::Warning(std::string("terrain: ") + what + " " + std::to_string(value) +
                     " out of range; " + std::to_string(bounded) + " used");
    }
    return bounded;
}

}  // namespace

// At least two samples a side keep CellSize from dividing by zero and give SampleHeight a cell to
// work in. A size that is zero, negative or NaN becomes 1.
TerrainData::TerrainData(int resolution, float size)
    : resolution_(Bounded(resolution, 2, kMaxResolution, "resolution")),
      size_(size > 0.0f ? size : 1.0f),
      heights_(static_cast<size_t>(resolution_) * static_cast<size_t>(resolution_), 0.0f) {}

// Reads outside the grid give the nearest edge sample, whereas SetHeightAt ignores such positions.
float TerrainData::HeightAt(int ix, int iz) const {
    ix = std::clamp(ix, 0, resolution_ - 1);
    iz = std::clamp(iz, 0, resolution_ - 1);
    return heights_[static_cast<size_t>(iz) * static_cast<size_t>(resolution_) +
                    static_cast<size_t>(ix)];
}

// An infinite or NaN height would spread into every sample taken near it, so it is dropped and the
// revision stays as it was.
void TerrainData::SetHeightAt(int ix, int iz, float height) {
    if (ix < 0 || iz < 0 || ix >= resolution_ || iz >= resolution_ || !std::isfinite(height)) {
        return;
    }
    heights_[static_cast<size_t>(iz) * static_cast<size_t>(resolution_) + static_cast<size_t>(ix)] =
        height;
    ++height_revision_;
}

float TerrainData::MinHeight() const {
    return *std::min_element(heights_.begin(), heights_.end());
}

float TerrainData::MaxHeight() const {
    return *std::max_element(heights_.begin(), heights_.end());
}

float TerrainData::SampleHeight(float x, float z) const {
    const float cell = CellSize();
    const float fx = std::clamp(x / cell, 0.0f, static_cast<float>(resolution_ - 1));
    const float fz = std::clamp(z / cell, 0.0f, static_cast<float>(resolution_ - 1));
    // The far edge belongs to the last cell: with three samples, fx = 2 gives ix = 1 and tx = 1,
    // so ix + 1 stays on the grid. With a size of 20, x = 15 gives fx = 1.5, halfway between
    // samples 1 and 2.
    const int ix = std::min(static_cast<int>(fx), resolution_ - 2);
    const int iz = std::min(static_cast<int>(fz), resolution_ - 2);
    const float tx = fx - static_cast<float>(ix);
    const float tz = fz - static_cast<float>(iz);
    const float h00 = HeightAt(ix, iz);
    const float h10 = HeightAt(ix + 1, iz);
    const float h01 = HeightAt(ix, iz + 1);
    const float h11 = HeightAt(ix + 1, iz + 1);
    const float low = h00 + (h10 - h00) * tx;
    const float high = h01 + (h11 - h01) * tx;
    return low + (high - low) * tz;
}

// Takes the height difference across two cells in each direction. The upward part is that same
// distance, 2 * d, and is above zero, so flat ground gives straight up.
Vec3 TerrainData::SampleNormal(float x, float z) const {
    const float d = CellSize();
    const float dx = SampleHeight(x + d, z) - SampleHeight(x - d, z);
    const float dz = SampleHeight(x, z + d) - SampleHeight(x, z - d);
    return glm::normalize(Vec3(-dx, 2.0f * d, -dz));
}

float TerrainData::SampleSteepness(float x, float z) const {
    const Vec3 n = SampleNormal(x, z);
    // Rounding could push the value just past 1, where acos gives NaN. A rise equal to the
    // distance gives n.y of about 0.707, which is 45 degrees.
    return std::acos(std::clamp(n.y, -1.0f, 1.0f)) * math::kRadToDeg;
}

// Clears all weights to 0, even when the sizes stay the same.
void TerrainData::SetTextureLayers(int layers, int weight_resolution) {
    texture_layers_ = Bounded(layers, 0, kMaxLayers, "texture layer count");
    weight_resolution_ = Bounded(weight_resolution, 1, kMaxResolution, "weight resolution");
    weights_.assign(static_cast<size_t>(texture_layers_) * static_cast<size_t>(weight_resolution_) *
                        static_cast<size_t>(weight_resolution_),
                    0.0f);
    ++weight_revision_;
}

float TerrainData::Weight(int ix, int iz, int layer) const {
    if (layer < 0 || layer >= texture_layers_ || ix < 0 || iz < 0 || ix >= weight_resolution_ ||
        iz >= weight_resolution_) {
        return 0.0f;
    }
    // The layers of one sample lie side by side. With 3 layers on a grid of 4, layer 2 at (1, 2)
    // is at (2 * 4 + 1) * 3 + 2 = 29.
    return weights_[(static_cast<size_t>(iz) * static_cast<size_t>(weight_resolution_) +
                     static_cast<size_t>(ix)) *
                        static_cast<size_t>(texture_layers_) +
                    static_cast<size_t>(layer)];
}

void TerrainData::SetWeight(int ix, int iz, int layer, float weight) {
    if (layer < 0 || layer >= texture_layers_ || ix < 0 || iz < 0 || ix >= weight_resolution_ ||
        iz >= weight_resolution_ || !std::isfinite(weight)) {
        return;
    }
    weights_[(static_cast<size_t>(iz) * static_cast<size_t>(weight_resolution_) +
              static_cast<size_t>(ix)) *
                 static_cast<size_t>(texture_layers_) +
             static_cast<size_t>(layer)] = weight;
    ++weight_revision_;
}

// Clears all grass, as SetTextureLayers does the weights.
void TerrainData::SetGrassLayers(int layers, int detail_resolution) {
    grass_layers_ = Bounded(layers, 0, kMaxLayers, "grass layer count");
    detail_resolution_ = Bounded(detail_resolution, 1, kMaxResolution, "grass resolution");
    grass_.assign(static_cast<size_t>(grass_layers_) * static_cast<size_t>(detail_resolution_) *
                      static_cast<size_t>(detail_resolution_),
                  0);
    ++grass_revision_;
}

int TerrainData::GrassDensity(int ix, int iz, int layer) const {
    if (layer < 0 || layer >= grass_layers_ || ix < 0 || iz < 0 || ix >= detail_resolution_ ||
        iz >= detail_resolution_) {
        return 0;
    }
    // Unlike the weights, each layer is a whole grid of its own. On a grid of 4, layer 1 at (1, 2)
    // is at (1 * 4 + 2) * 4 + 1 = 25.
    return grass_[(static_cast<size_t>(layer) * static_cast<size_t>(detail_resolution_) +
                   static_cast<size_t>(iz)) *
                      static_cast<size_t>(detail_resolution_) +
                  static_cast<size_t>(ix)];
}

void TerrainData::SetGrassDensity(int ix, int iz, int layer, int density) {
    if (layer < 0 || layer >= grass_layers_ || ix < 0 || iz < 0 || ix >= detail_resolution_ ||
        iz >= detail_resolution_) {
        return;
    }
    // Clamped before it is narrowed to a byte, so 300 is stored as 16 and does not wrap to 44.
    grass_[(static_cast<size_t>(layer) * static_cast<size_t>(detail_resolution_) +
            static_cast<size_t>(iz)) *
               static_cast<size_t>(detail_resolution_) +
           static_cast<size_t>(ix)] = static_cast<unsigned char>(std::clamp(density, 0, 16));
    ++grass_revision_;
}

}  // namespace engine
