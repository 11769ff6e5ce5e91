#include "content/track/WaypointRoute.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace content {

using engine::Vec3;

namespace {

float Heading(const Vec3& direction) {
    return std::atan2(direction.x, direction.z) * engine::math::kRadToDeg;
}

}  // namespace

float WaypointRoute::OutwardShift(const RoadSpline& road, float distance, float step) {
    // A car aiming from one waypoint at the next drives the chord and cuts the bend by its
    // sagitta; placing the waypoints that much towards the outside keeps every lane's path on
    // the road. Positive is towards the road's right.
    const float before = Heading(road.At(distance - 0.5f * step).forward);
    const float after = Heading(road.At(distance + 0.5f * step).forward);
    const float turn = engine::math::DeltaAngle(before, after) * engine::math::kDegToRad;
    const float curvature = turn / step;
    return -curvature * step * step / 8.0f;
}

float WaypointRoute::TurnAhead(const RoadSpline& road, float distance, float ahead) {
    constexpr float kProbe = 5.0f;
    const float start = Heading(road.At(distance).forward);
    float largest = 0.0f;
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
    const int count = std::max(3, static_cast<int>(std::lround(length / options.spacing)));
    const float step = length / static_cast<float>(count);
    route.waypoints_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Waypoint& w = route.waypoints_[static_cast<size_t>(i)];
        w.distance = std::fmod(options.first_distance + step * static_cast<float>(i), length);
        w.position = road.At(w.distance).position + Vec3(0.0f, options.lift, 0.0f) +
                     road.At(w.distance).right * OutwardShift(road, w.distance, step);
        w.next = (i + 1) % count;
        w.braking = TurnAhead(road, w.distance, options.look_ahead) >= options.braking_turn;
    }
    for (Waypoint& w : route.waypoints_) {
        const Vec3 towards = route.waypoints_[static_cast<size_t>(w.next)].position - w.position;
        w.heading = Heading(towards);
        w.rotation = engine::math::LookRotation(glm::normalize(towards));
    }
    return route;
}

}  // namespace content
