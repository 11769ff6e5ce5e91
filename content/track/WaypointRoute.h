#pragma once

#include <vector>

#include "content/track/RoadSpline.h"
#include "engine/math/Math.h"

namespace content {

// The closed route that the computer cars follow round a circuit, as plain data: evenly spaced
// points along the road's centre line (moved towards the outside of the bends by as much as a
// computer car's steering would cut them), each facing the next, the last leading back to the
// first, and braking flags on the points that lie before a sharp turn.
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
        // Scale of the waypoint across the road: the computer cars' lanes lie 3.5 times this
        // either side of it, closer together in the bends where the cars spread most.
        float lane_scale = 1.0f;
    };

    struct Options {
        // Metres between waypoints (rounded so that they share the lap evenly). Closer than the
        // distance at which a car takes the next one, so its target always lies about that far
        // ahead.
        float spacing = 10.0f;
        // Where the first waypoint lies along the road.
        float first_distance = 0.0f;
        // A waypoint is a braking point when the road turns by at least `braking_turn` degrees
        // within `look_ahead` metres after it.
        float braking_turn = 50.0f;
        float look_ahead = 100.0f;
        // Height of the waypoints above the road's centre line.
        float lift = 0.0f;
        // How far ahead a computer car's target lies (its switch distance and a little), how
        // much road it needs to turn by its full steering input (twice its wheelbase over its
        // steering angle in radians, and a little more for its tyres' slip), and the most a
        // waypoint moves out in a bend (m).
        float target_reach = 35.0f;
        float steer_length = 15.0f;
        float max_shift = 8.0f;
        // The narrowest the lanes get, as a share of their usual width, in the sharpest bends
        // (where a waypoint has moved out by `max_shift`).
        float tightest_lanes = 0.4f;
        // The road's width (0: unknown). Along the straights the outer lanes then spread out to
        // `edge_room` from the edges, clear of a car on the centre line, so that the computer
        // cars of those lanes can pass a player there instead of closing up behind him; they
        // never lie closer together than their usual width.
        float road_width = 0.0f;
        float edge_room = 3.2f;
    };

    WaypointRoute() = default;
    // An open road gives no route; a closed one at least three waypoints.
    static WaypointRoute Generate(const RoadSpline& road, const Options& options);

    const std::vector<Waypoint>& Waypoints() const { return waypoints_; }
    bool Empty() const { return waypoints_.empty(); }
    // How far a waypoint at `distance` sits towards the road's right (negative: left) of the
    // centre line, so that a computer car aiming at it keeps to the bend instead of cutting it.
    static float OutwardShift(const RoadSpline& road, float distance, const Options& options);
    // The lanes' width at `distance` as a share of their usual width.
    static float LaneScale(const RoadSpline& road, float distance, const Options& options);
    // The lanes' width along a straight, as a share of their usual width.
    static float StraightLaneScale(const Options& options);
    // The largest change of heading along the road within `ahead` metres after `distance`.
    static float TurnAhead(const RoadSpline& road, float distance, float ahead);

  private:
    std::vector<Waypoint> waypoints_;
};

}  // namespace content
