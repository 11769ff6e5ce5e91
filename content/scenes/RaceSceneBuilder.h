#pragma once

#include <array>
#include <string>

#include "content/track/CircuitDesign.h"
#include "content/track/StageDesign.h"
#include "content/track/TrackBuilder.h"
#include "content/track/WaypointRoute.h"

namespace engine {
class Scene;
}

namespace content {

class TrackBuilder;

// Builds the track part of the race scenes: terrain, road, start and grid points, volumes and
// route; then hands the scene to the race wiring.
class RaceSceneBuilder {
  public:
    // Grid place p starts in lane kGridLanes[p] (0 left, 1 centre, 2 right), one row each: the
    // front row at the start point, the second kGridFirstRow behind it and the others
    // kGridRowSpacing apart. The player takes the design's place and the computer cars the
    // others, in the order of their grid points.
    static constexpr int kGridPlaces = CircuitDesign::kGridPlaces;
    static constexpr std::array<int, kGridPlaces> kGridLanes = {1, 1, 0, 2, 1, 2, 2, 1, 0, 2};
    static constexpr float kLaneOffset = 3.5f;
    static constexpr float kGridFirstRow = 8.0f;
    static constexpr float kGridRowSpacing = 6.0f;
    // The start and finish line of a circuit lies this far ahead of the player.
    static constexpr float kStartLineAhead = 5.0f;
    // Start points stand this high above the road.
    static constexpr float kPointRaise = 0.5f;

    static void BuildStage(engine::Scene& scene, const StageDesign& design);
    static void BuildCircuit(engine::Scene& scene, const CircuitDesign& design);

    // Metres along the lap of checkpoint `index` of a chain: the last of every lap lies on the
    // start and finish line.
    static float CheckpointDistance(const CircuitDesign& design, float lap_length, int index);

  private:
    static void AddGrid(engine::Scene& scene, const TrackBuilder& track, float start,
                        int player_place);
    static void AddCheckpointChains(engine::Scene& scene, const TrackBuilder& track,
                                    const CircuitDesign& design);
    static void AddRoute(engine::Scene& scene, const WaypointRoute& route);
};

}  // namespace content
