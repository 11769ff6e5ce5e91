#include "engine/physics/bullet/HeightFieldShape.h"

#include <utility>

namespace engine {
namespace {
// Ray casts over a large field walk chunks of this many cells instead of every cell.
constexpr int kAcceleratorChunk = 16;
}  // namespace

HeightFieldShape::HeightFieldShape(int resolution, std::vector<float> samples, float min_height,
                                   float max_height)
    : HeightSamples{std::move(samples)},
      btHeightfieldTerrainShape(resolution, resolution, heights.data(), min_height, max_height, 1,
                                false) {
    buildAccelerator(kAcceleratorChunk);
}

}  // namespace engine
