#pragma once

#include "content/track/DressingLayout.h"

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
// from the game's generator, or, for the record's own scattering, from the record's seed. Where
// each piece goes is DressingGeometry's.
class TrackDressing {
  public:
    // Chevron signs on the outside of this many of the sharpest bends.
    static constexpr int kArrowSigns = 3;

    static void Add(engine::Scene& scene, const TrackBuilder& track, const DressingLayout& layout);
};

}  // namespace content
