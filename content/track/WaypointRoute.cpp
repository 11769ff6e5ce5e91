/*
 * Builds the computer cars' route round a closed road and works out how it adapts to the bends.
 * Generate first repairs unusable options, then places the points, using OutwardShift for their
 * sideways offset, TurnAhead for the braking flags and LaneScale for the lanes. A second pass
 * turns each point towards the next. The helpers depend only on the road and options passed in.
 */
#include "content/track/WaypointRoute.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/ai/ConduccionIA.h"

namespace content {

using engine::Vec3;

namespace {

// Uses only x and z, so climbs and dips of the road do not count as turning.
float Heading(const Vec3& direction) {
    return std::atan2(direction.x, direction.z) * engine::math::kRadToDeg;
}

}  // namespace

float WaypointRoute::OutwardShift(const RoadSpline& road, float distance, const Options& options) {
    // A computer car steers by the sideways share of the direction to a target some way ahead,
    // which turns a car of its wheelbase more sharply than a bend of radius R needs: on its own
    // it would settle on a circle inside the bend. A target that much further out, by
    // (reach² - reach × steer_length) / 2R, holds the car on the bend itself. Positive is
    // towards the road's right.
    constexpr float kBend = 30.0f;
    const float before = Heading(road.At(distance - 0.5f * kBend).forward);
    const float after = Heading(road.At(distance + 0.5f * kBend).forward);
    const float curvature =
        engine::math::DeltaAngle(before, after) * engine::math::kDegToRad / kBend;
    const float reach = options.target_reach;
    // With the default reach of 35 and steer length of 15, the bracket is 1225 - 525 = 700. A bend
    // of 50 m radius has a curvature of 0.02, giving 700 × 0.5 × 0.02 = 7 m; one of 30 m would
    // need about 11.7 m and is held to 8. The floor of 0 prevents a reach shorter than the steer
    // length from moving points to the inside.
    const float needed =
        std::max(0.0f, reach * reach - reach * options.steer_length) * 0.5f * curvature;
    return std::clamp(-needed, -options.max_shift, options.max_shift);
}

float WaypointRoute::LaneScale(const RoadSpline& road, float distance, const Options& options) {
    // Written as a negation so that NaN is caught as well as 0, which would otherwise be divided
    // by below.
    if (!(options.max_shift > 0.0f)) {
        return 1.0f;
    }
    const float bend = std::abs(OutwardShift(road, distance, options)) / options.max_shift;
    const float straight = StraightLaneScale(options);
    // Blends from the straight's scale to the tightest one by the share of the shift in use. With
    // 1 on the straight, 0.4 at the tightest and 7 of 8 m used, the result is 1 - 0.6 × 0.875 =
    // 0.475.
    return straight - (straight - std::clamp(options.tightest_lanes, 0.0f, 1.0f)) * bend;
}

float WaypointRoute::StraightLaneScale(const Options& options) {
    const float outer_lane = 0.5f * options.road_width - options.edge_room;
    if (!std::isfinite(outer_lane)) {
        return 1.0f;
    }
    // An unknown road width of 0 gives a negative lane position, which the floor turns into the
    // usual width.
    return std::max(1.0f, outer_lane / rally::ConduccionIA::kAnchoCarril);
}

float WaypointRoute::TurnAhead(const RoadSpline& road, float distance, float ahead) {
    constexpr float kProbe = 5.0f;
    const float start = Heading(road.At(distance).forward);
    float largest = 0.0f;
    // Keeps the largest difference from the starting heading, not the last one, so an S-bend that
    // ends in its first direction still counts. An `ahead` below 5 m takes no probe and gives 0.
    for (float d = kProbe; d <= ahead; d += kProbe) {
        const float turn =
            std::abs(engine::math::DeltaAngle(start, Heading(road.At(distance + d).forward)));
        largest = std::max(largest, turn);
    }
    return largest;
}

WaypointRoute WaypointRoute::Generate(const RoadSpline& road, const Options& given) {
    WaypointRoute route;
    if (!road.Closed()) {
        return route;
    }
    Options options = given;
    const Options defaults;
    // The negated comparison also catches a NaN spacing. An infinite look-ahead has to go too, as
    // TurnAhead's loop would not end. Each option is then mended separately, so the sound ones are
    // kept.
    if (!(options.spacing >= 1.0f) || !std::isfinite(options.first_distance) ||
        !std::isfinite(options.lift) || !std::isfinite(options.braking_turn) ||
        !std::isfinite(options.look_ahead)) {
        engine::Log::Warning(
            "waypoint route: odd spacing, distances or braking settings are "
            "replaced by the usual ones");
        options.spacing = options.spacing >= 1.0f && std::isfinite(options.spacing)
                              ? options.spacing
                              : defaults.spacing;
        options.first_distance =
            std::isfinite(options.first_distance) ? options.first_distance : 0.0f;
        options.lift = std::isfinite(options.lift) ? options.lift : 0.0f;
        options.braking_turn =
            std::isfinite(options.braking_turn) ? options.braking_turn : defaults.braking_turn;
        options.look_ahead =
            std::isfinite(options.look_ahead) ? options.look_ahead : defaults.look_ahead;
    }
    const float length = road.Length();
    // Rounds to a whole number of equal steps so that the gap back to the first point matches the
    // rest: 1003 m at a spacing of 10 gives 100 points 10.03 m apart.
    const int count = std::max(3, static_cast<int>(std::lround(length / options.spacing)));
    const float step = length / static_cast<float>(count);
    route.waypoints_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Waypoint& w = route.waypoints_[static_cast<size_t>(i)];
        w.distance = std::fmod(options.first_distance + step * static_cast<float>(i), length);
        w.position = road.At(w.distance).position + Vec3(0.0f, options.lift, 0.0f) +
                     road.At(w.distance).right * OutwardShift(road, w.distance, options);
        w.next = (i + 1) % count;
        w.braking = TurnAhead(road, w.distance, options.look_ahead) >= options.braking_turn;
        w.lane_scale = LaneScale(road, w.distance, options);
    }
    // Needs a pass of its own, because the last point faces the first and each point needs its
    // neighbour's final, shifted position.
    for (Waypoint& w : route.waypoints_) {
        const Vec3 towards = route.waypoints_[static_cast<size_t>(w.next)].position - w.position;
        w.heading = Heading(towards);
        w.rotation = engine::math::LookRotation(glm::normalize(towards));
    }
    return route;
}

}  // namespace content
