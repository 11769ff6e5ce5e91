#pragma once

#include "content/track/TrackBuilder.h"
#include "content/track/TrackLayout.h"
#include "content/track/WaypointRoute.h"

namespace content {

// A rally-cross circuit: a closed lap with the grid behind its start point, one chain of
// checkpoints per car and the computer cars' route.
struct CircuitDesign {
    // Ten cars on every grid: the player and nine computer cars.
    static constexpr int kGridPlaces = 10;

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

}  // namespace content
