#pragma once

#include <vector>

#include "content/track/RoadSpline.h"
#include "engine/math/Math.h"

namespace content {

// The closed route that the computer cars follow round a circuit, as plain data: evenly spaced
// points along the road's centre line (moved towards the outside of the bends by the amount the
// chords between them cut), each facing the next, the last leading back to the first,
// and braking flags on the points that lie before a sharp turn.
class WaypointRoute {
  public:
    struct Waypoint {
        engine::Vec3 position{0.0f};
        // Forward axis at the next waypoint, world up as its up.
        engine::Quat rotation = engine::math::Identity();
        // Degrees about world up; 0 faces +z, 90 faces +x.
        float heading = 0.0f;
        bool braking = false;
        int next = 0;
        // Metres along the road from its first sample.
        float distance = 0.0f;
    };

    struct Options {
        // Metres between waypoints (rounded so that they share the lap evenly).
        float spacing = 35.0f;
        // Where the first waypoint lies along the road.
        float first_distance = 0.0f;
        // A waypoint is a braking point when the road turns by at least `braking_turn` degrees
        // within `look_ahead` metres after it.
        float braking_turn = 50.0f;
        float look_ahead = 100.0f;
        // Height of the waypoints above the road's centre line.
        float lift = 0.0f;
    };

    WaypointRoute() = default;
    // An open road gives no route; a closed one at least three waypoints.
    static WaypointRoute Generate(const RoadSpline& road, const Options& options);

    const std::vector<Waypoint>& Waypoints() const { return waypoints_; }
    bool Empty() const { return waypoints_.empty(); }
    // How far a waypoint at `distance` sits towards the road's right (negative: left) of the centre
    // line, so that the chords between waypoints `step` apart follow the bend.
    static float OutwardShift(const RoadSpline& road, float distance, float step);
    // The largest change of heading along the road within `ahead` metres after `distance`.
    static float TurnAhead(const RoadSpline& road, float distance, float ahead);

  private:
    std::vector<Waypoint> waypoints_;
};

}  // namespace content
