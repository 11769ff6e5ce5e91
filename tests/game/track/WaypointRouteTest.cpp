/*
 * Checks the route of waypoints generated along a road's centre line. Several tests share one
 * closed road with two straights and two half circles at known places, so a waypoint's position
 * tells whether it should have straight-road lanes, an outward shift or a braking mark. The rest
 * cover the limits: unusable options, a road that is not a loop, and a loop too small for the
 * usual spacing.
 */
#include "content/track/WaypointRoute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace {

using content::RoadSpline;
using content::WaypointRoute;
using engine::Vec3;

// A stadium: two 400 m straights joined by tight half circles of radius 40 at x = 100 and 900.
RoadSpline Stadium() {
    std::vector<Vec3> points;
    // The points go round in one direction: along z = 400 towards +x, round the bend at x = 900,
    // back along z = 480, and round the bend at x = 100.
    for (float x = 100.0f; x <= 900.0f; x += 100.0f) {
        points.push_back({x, 0.0f, 400.0f});
    }
    // Steps of 30 degrees, without 0 and 180, because the straights already supply those points
    // and would be duplicated. The middle step, a = 3, gives (940, 440).
    for (int a = 1; a < 6; ++a) {
        const float t = static_cast<float>(a) * engine::math::kPi / 6.0f;
        points.push_back({900.0f + 40.0f * std::sin(t), 0.0f, 440.0f - 40.0f * std::cos(t)});
    }
    for (float x = 900.0f; x >= 100.0f; x -= 100.0f) {
        points.push_back({x, 0.0f, 480.0f});
    }
    for (int a = 1; a < 6; ++a) {
        const float t = static_cast<float>(a) * engine::math::kPi / 6.0f;
        points.push_back({100.0f - 40.0f * std::sin(t), 0.0f, 440.0f + 40.0f * std::cos(t)});
    }
    return RoadSpline(points, true);
}

TEST(WaypointRouteTest, ClosedLoopOfEvenlySpacedPointsEachFacingTheNext) {
    const RoadSpline road = Stadium();
    WaypointRoute::Options options;
    options.spacing = 30.0f;
    options.first_distance = 15.0f;
    // Without any shift the waypoints stay on the centre line, so positions and spacing can be
    // compared with the road itself.
    options.max_shift = 0.0f;
    const WaypointRoute route = WaypointRoute::Generate(road, options);
    const auto& w = route.Waypoints();
    ASSERT_GE(w.size(), 3u);
    EXPECT_NEAR(static_cast<float>(w.size()), road.Length() / 30.0f, 1.0f);
    // The loop is divided evenly by a whole number of waypoints, so the real step differs a little
    // from 30 m. A road of 1851 m would get 61 or 62 of them, about 30.3 or 29.9 m apart.
    const float step = road.Length() / static_cast<float>(w.size());
    for (size_t i = 0; i < w.size(); ++i) {
        EXPECT_EQ(w[i].next, static_cast<int>((i + 1) % w.size()));
        const Vec3 to_next = w[static_cast<size_t>(w[i].next)].position - w[i].position;
        const Vec3 forward = w[i].rotation * Vec3(0, 0, 1);
        EXPECT_GT(glm::dot(forward, glm::normalize(to_next)), 0.9999f) << i;
        // Heading is in degrees from +z towards +x, which is why x comes first in atan2.
        EXPECT_NEAR(w[i].heading, std::atan2(to_next.x, to_next.z) * engine::math::kRadToDeg,
                    0.01f);
        // The local x axis stays level: lanes lie beside the route, not above it.
        EXPECT_NEAR((w[i].rotation * Vec3(1, 0, 0)).y, 0.0f, 1e-4f);
        // Adding the length keeps the remainder positive for waypoints past the road's start: a
        // distance of 5 m counts as length - 10 m from the first waypoint.
        EXPECT_NEAR(std::fmod(w[i].distance - 15.0f + road.Length(), road.Length()),
                    step * static_cast<float>(i), 0.01f);
    }
    EXPECT_NEAR(w[0].heading, 90.0f, 0.5f);
}

TEST(WaypointRouteTest, InTheHairpinsTheWaypointsLieOutsideTheBendWithTheLanesCloserTogether) {
    const RoadSpline road = Stadium();
    WaypointRoute::Options options;
    const WaypointRoute route = WaypointRoute::Generate(road, options);
    // A radius of 40 asks (33² - 33 × 13) / 80 = 8.25 m, held at the 8 m limit.
    int in_hairpins = 0;
    for (const WaypointRoute::Waypoint& w : route.Waypoints()) {
        const Vec3 centre = road.At(w.distance).position;
        // Stays 200 m away from both bends, so that their influence has died out.
        if (w.position.x > 300.0f && w.position.x < 700.0f) {
            EXPECT_LT(glm::length(w.position - centre), 0.01f) << "along a straight";
            EXPECT_FLOAT_EQ(w.lane_scale, 1.0f) << "full lanes along a straight";
        }
        // Well into a hairpin: its middle is at (900 or 100, 440).
        if (w.position.x > 925.0f || w.position.x < 75.0f) {
            const Vec3 middle(w.position.x > 500.0f ? 900.0f : 100.0f, 0.0f, 440.0f);
            // Distance from the bend's middle less the radius is the outward shift: a waypoint 48
            // m from the middle has moved 8 m. A shift to the inside would come out negative.
            EXPECT_NEAR(glm::length(w.position - middle) - 40.0f, options.max_shift, 0.5f)
                << w.position.x << ", " << w.position.z;
            EXPECT_NEAR(w.lane_scale, options.tightest_lanes, 0.01f) << "the lanes close up";
            ++in_hairpins;
        }
    }
    // Without this the test would pass even if no waypoint fell inside a bend.
    EXPECT_GT(in_hairpins, 0);
}

// On a wide road the outer lanes spread out along the straights, to a fixed room from the edge,
// so that a computer car there is clear of a car on the centre line; on a narrow or unknown road
// they keep their usual width; in the hairpins they still close up.
TEST(WaypointRouteTest, OnAWideRoadTheLanesSpreadOutAlongTheStraights) {
    struct Case {
        float road_width;
        float straight_scale;
    };
    // The scale is half the width less the edge room, over 3.5, and never below 1. A 15 m road
    // gives 4.8 / 3.5 ≈ 1.37, and 12.4 m gives exactly 1, the width at which spreading begins. The
    // width of 0 stands for an unknown road.
    const Case cases[] = {
        {0.0f, 1.0f}, {12.4f, 1.0f}, {15.0f, (7.5f - 2.7f) / 3.5f}, {20.0f, (10.0f - 2.7f) / 3.5f}};
    const RoadSpline road = Stadium();
    for (const Case& c : cases) {
        WaypointRoute::Options options;
        options.road_width = c.road_width;
        options.edge_room = 2.7f;
        EXPECT_NEAR(WaypointRoute::StraightLaneScale(options), c.straight_scale, 1e-4f);
        const WaypointRoute route = WaypointRoute::Generate(road, options);
        for (const WaypointRoute::Waypoint& w : route.Waypoints()) {
            if (w.position.x > 300.0f && w.position.x < 700.0f) {
                EXPECT_NEAR(w.lane_scale, c.straight_scale, 1e-4f) << c.road_width;
            }
            if (w.position.x > 925.0f || w.position.x < 75.0f) {
                EXPECT_NEAR(w.lane_scale, options.tightest_lanes, 0.01f) << c.road_width;
            }
        }
    }
}

TEST(WaypointRouteTest, BrakingPointsLieBeforeTheHairpinsAndNotAlongTheStraights) {
    const RoadSpline road = Stadium();
    const WaypointRoute route = WaypointRoute::Generate(road, {});
    int braking = 0;
    for (const WaypointRoute::Waypoint& w : route.Waypoints()) {
        const float x = w.position.x;
        braking += w.braking ? 1 : 0;
        // Waypoints in the bends count towards the total but have no distance along a straight to
        // check.
        if (x < 100.0f || x > 900.0f) {
            continue;
        }
        const bool heading_east = w.position.z < 440.0f;
        // Metres to the next hairpin along the straight.
        const float to_hairpin = heading_east ? 900.0f - x : x - 100.0f;
        if (to_hairpin > 0.0f && to_hairpin < 50.0f) {
            EXPECT_TRUE(w.braking) << x << ", " << w.position.z;
        }
        if (to_hairpin > 150.0f) {
            EXPECT_FALSE(w.braking) << x << ", " << w.position.z;
        }
    }
    EXPECT_GT(braking, 0);
}

TEST(WaypointRouteTest, OddOptionsAreReplacedWithOneWarning) {
    int warnings = 0;
    // The listener holds a reference to the local counter, so it must be removed before this test
    // ends.
    const int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string&) {
        warnings += level == engine::LogLevel::Warning;
    });
    WaypointRoute::Options options;
    options.spacing = std::numeric_limits<float>::quiet_NaN();
    options.first_distance = std::numeric_limits<float>::infinity();
    const WaypointRoute route = WaypointRoute::Generate(Stadium(), options);
    engine::Log::RemoveListener(id);
    // Two options are unusable, yet they share one warning.
    EXPECT_EQ(warnings, 1);
    ASSERT_GE(route.Waypoints().size(), 3u);
    for (const WaypointRoute::Waypoint& w : route.Waypoints()) {
        ASSERT_TRUE(std::isfinite(w.position.x) && std::isfinite(w.heading));
    }
}

TEST(WaypointRouteTest, AnOpenRoadHasNoRoute) {
    const RoadSpline road({{0, 0, 0}, {0, 0, 500}}, false);
    EXPECT_TRUE(WaypointRoute::Generate(road, {}).Empty());
}

TEST(WaypointRouteTest, ATinyLoopStillHasThreeWaypoints) {
    // The sides add up to only about 29 m, so the minimum of three decides the count; the last
    // waypoint must still lead back to 0.
    const RoadSpline road({{0, 0, 0}, {10, 0, 0}, {5, 0, 8}}, true);
    const WaypointRoute route = WaypointRoute::Generate(road, {});
    ASSERT_EQ(route.Waypoints().size(), 3u);
    EXPECT_EQ(route.Waypoints()[2].next, 0);
}

}  // namespace
