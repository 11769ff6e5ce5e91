#pragma once

#include <vector>

#include "content/track/DressingLayout.h"
#include "engine/math/Math.h"

namespace content {

class TrackBuilder;

// Where the dressing of a race scene goes, worked out from the track alone: points beside the
// road and on the ground, the lines of road walls clear of every other stretch of the road, the
// stone spots clear of the walls, and the sharpest bends. No scene object is made here.
class DressingGeometry {
  public:
    DressingGeometry() = delete;

    // Road walls and scattered spots keep this far inside the terrain's edges.
    static constexpr float kEdgeMargin = 5.0f;
    // Scattered stones keep this far from a road wall's line.
    static constexpr float kStoneWallClearance = 3.0f;

    static float GroundAt(const TrackBuilder& track, float x, float z);
    // `p` raised onto the ground: its y is the height above it.
    static engine::Vec3 OnGround(const TrackBuilder& track, const engine::Vec3& p);
    // A coordinate kept kEdgeMargin inside the terrain.
    static float InsideTerrain(float v);
    // A road distance of a record: beyond the length it wraps on a closed road and stops at the
    // end of an open one; negative distances count back from the end.
    static float RoadDistance(const TrackBuilder& track, float distance);
    // The point `gap` metres beyond the road's edge on `side`, on the ground; `heading` takes
    // the road's heading there.
    static engine::Vec3 Roadside(const TrackBuilder& track, const RoadsidePlace& place,
                                 float* heading = nullptr);
    // Turned to face across the road, towards it.
    static engine::Quat FacingRoad(float heading, float side);
    // +1 when the road's right side faces away from the middle of the road's samples: the
    // outside of a closed road.
    static float OutsideSide(const TrackBuilder& track);

    // The side of the road (+1 right, -1 left) a road wall stands on.
    static float WallSide(const TrackBuilder& track, const RoadWall& wall);
    // The corner points of a road wall as rings: one round a whole closed road, otherwise one per
    // stretch where no other part of the road comes near, along the wall's line and back half a
    // metre further out.
    static std::vector<std::vector<engine::Vec3>> RoadWallRings(const TrackBuilder& track,
                                                                const RoadWall& wall);
    // The stone spots of a record: its own, then the scattered ones, kept clear of its road
    // walls.
    static std::vector<engine::Vec3> StoneSpotsOf(const TrackBuilder& track,
                                                  const DressingLayout& layout);
    // Road distances of the `count` sharpest bends, at least 150 m apart, sharpest first.
    static std::vector<float> SharpestBends(const TrackBuilder& track, int count);
};

}  // namespace content
