#pragma once

#include <vector>

#include "content/track/DressingLayout.h"
#include "engine/math/Math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

class TrackBuilder;

// Dresses a race scene from the dressing part of its track's record: the sun "Luz_1" with the
// light and air of the rally, the backdrops on the horizon, the ground's textures with the
// scripts that repaint it by slope and plant its grass, the road's surfaces, the tree and stone
// managers with their containers and stone spots, wall rings, road walls, trigger chains,
// banner pairs and moving decoration. Everything that is random is drawn by the scene's scripts
// from the game's generator, or, for the record's own scattering, from the record's seed.
class TrackDressing {
  public:
    // Road walls and scattered spots keep this far inside the terrain's edges.
    static constexpr float kEdgeMargin = 5.0f;
    // Chevron signs on the outside of this many of the sharpest bends.
    static constexpr int kArrowSigns = 3;
    // Scattered stones keep this far from a road wall's line.
    static constexpr float kStoneWallClearance = 3.0f;

    static void Add(engine::Scene& scene, const TrackBuilder& track, const DressingLayout& layout);

    // The side of the road (+1 right, -1 left) a road wall stands on.
    static float WallSide(const TrackBuilder& track, const RoadWall& wall);
    // The corner points of a road wall as rings: one round a whole closed road, otherwise one per
    // stretch where no other part of the road comes near, along the wall's line and back half a
    // metre further out.
    static std::vector<std::vector<engine::Vec3>> RoadWallRings(const TrackBuilder& track,
                                                                const RoadWall& wall);
    // The stone spots of a record: its own, then the scattered ones, kept clear of its road
    // walls.
    static std::vector<engine::Vec3> StoneSpotsOf(const TrackBuilder& track,
                                                  const DressingLayout& layout);
    // Road distances of the `count` sharpest bends, at least 150 m apart, sharpest first.
    static std::vector<float> SharpestBends(const TrackBuilder& track, int count);
};

}  // namespace content
