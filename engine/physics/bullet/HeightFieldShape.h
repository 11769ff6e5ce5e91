#pragma once

#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace engine {

// The heights a height field shape reads, kept alive as long as the shape.
struct HeightSamples {
    std::vector<float> heights;
};

// A height field shape that owns its samples (Bullet's shape only points at them). Samples run
// along x first, then z; the shape's origin is the middle of its bounds, as Bullet has it.
class HeightFieldShape : private HeightSamples, public btHeightfieldTerrainShape {
  public:
    HeightFieldShape(int resolution, std::vector<float> heights, float min_height,
                     float max_height);
};

}  // namespace engine
