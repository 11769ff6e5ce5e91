#pragma once

#include <array>
#include <optional>
#include <string>

#include "content/track/TrackBuilder.h"
#include "content/track/TrackLayout.h"
#include "content/track/WaypointRoute.h"

namespace engine {
class Scene;
}

namespace content {

class TrackBuilder;

// A championship stage: an open road from the player's start point to a finish volume, with
// boundary volumes along both sides and across both ends.
struct StageDesign {
    TrackLayout layout;
    // Metres along the road of the player's start point.
    float start_distance = 25.0f;
    // Metres along the road of the finish volume; unset, it lies `run_out` before the road's end.
    std::optional<float> finish_distance;
    // Road left beyond the finish volume, for the car to slow down on.
    float run_out = 90.0f;
    // Length of each boundary volume.
    float boundary_piece = 20.0f;
};

// A rally-cross circuit: a closed lap with the grid behind its start point, one chain of
// checkpoints per car and the computer cars' route.
struct CircuitDesign {
    TrackLayout layout;
    // Metres along the lap of the grid's front row; the rest of the grid lies behind it.
    float start_distance = 150.0f;
    int checkpoints_per_lap = 3;
    int laps = 3;
    // How far the checkpoints reach beyond the road's edges. A circuit without barriers may
    // reach over the ground beside it, so a car pushed wide in a corner still counts its lap
    // instead of driving another.
    float checkpoint_reach = TrackBuilder::kGateOverhang;
    // The player's place on the grid, 0 (the front row) to 9 (the back): a start inside the
    // pack, with cars ahead to catch and cars behind to keep there.
    int grid_place = 4;
    WaypointRoute::Options route;
};

// Builds the track part of the race scenes: terrain, road, start and grid points, volumes and
// route; then hands the scene to the race wiring.
class RaceSceneBuilder {
  public:
    // Grid place p starts in lane kGridLanes[p] (0 left, 1 centre, 2 right), one row each: the
    // front row at the start point, the second kGridFirstRow behind it and the others
    // kGridRowSpacing apart. The player takes the design's place and the computer cars the
    // others, in the order of their grid points.
    static constexpr int kGridPlaces = 10;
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
