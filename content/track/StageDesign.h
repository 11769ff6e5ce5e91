#pragma once

#include <optional>

#include "content/track/TrackLayout.h"

namespace content {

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

}  // namespace content
