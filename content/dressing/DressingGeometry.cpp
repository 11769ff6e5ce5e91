/*
 * Works out where walls, stones and roadside objects stand, from the track's spline, width and
 * terrain. Positions beside the road come from a road distance and a signed sideways offset, and
 * are then held inside the terrain's edges. Wall rings and stone spots are returned with y at 0,
 * as height above the ground, which OnGround turns into a world height. Stone scattering rebuilds
 * the road walls' rings to keep away from them, so a change to the rings also changes which stones
 * survive. Nothing is kept between calls, and the scatter draws from the layout's own seed.
 */
#include "content/dressing/DressingGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <utility>

#include "content/track/TrackBuilder.h"
#include "engine/terrain/TerrainData.h"

namespace content {
namespace {

using engine::Vec3;

// The road's samples by ground cell as wide as `reach`, so that asking whether one lies within
// `reach` of a point looks at the nine cells around it, not the whole road: a wall along a long
// road then costs a step a point.
class SamplesNear {
  public:
    // Cells are never narrower than `reach`, which is why the nine around a point are enough. The
    // 1 m minimum also avoids dividing by zero when `reach` is 0 or less, in which case nothing
    // counts as near.
    SamplesNear(const std::vector<RoadSpline::Sample>& samples, float reach)
        : reach_(reach), cell_(std::max(reach, 1.0f)) {
        for (const RoadSpline::Sample& s : samples) {
            cells_[Key(Cell(s.position.x), Cell(s.position.z))].push_back(s.position);
        }
    }

    // Whether a sample lies nearer than `reach` across the ground.
    bool AnyWithin(const Vec3& p) const {
        const int cx = Cell(p.x);
        const int cz = Cell(p.z);
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const auto it = cells_.find(Key(cx + dx, cz + dz));
                if (it == cells_.end()) {
                    continue;
                }
                for (const Vec3& s : it->second) {
                    if (std::hypot(s.x - p.x, s.z - p.z) < reach_) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

  private:
    // Floor, not a plain cast, keeps cells equal across zero; a cast would put -0.5 and 0.5
    // together in a double-width cell.
    int Cell(float metres) const { return static_cast<int>(std::floor(metres / cell_)); }
    static std::int64_t Key(int x, int z) {
        // x fills the high half and z the low half. Passing z through an unsigned type stops a
        // negative z from spreading its sign bits over x.
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }

    float reach_;
    float cell_;
    std::unordered_map<std::int64_t, std::vector<Vec3>> cells_;
};

// The return line of a road wall lies this much further out.
constexpr float kWallReturn = 0.5f;
constexpr float kBendSeparation = 150.0f;

// Horizontal distance from `p` to the segment from `a` to `b`.
float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    // This is the squared length, as the projection below needs it. A segment with both ends equal
    // falls back to the distance to that point.
    const float length = dx * dx + dz * dz;
    const float t = length > 0.0f
                        ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length, 0.0f, 1.0f)
                        : 0.0f;
    return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

}  // namespace

float DressingGeometry::GroundAt(const TrackBuilder& track, float x, float z) {
    return track.Terrain()->SampleHeight(x, z);
}

Vec3 DressingGeometry::OnGround(const TrackBuilder& track, const Vec3& p) {
    return {p.x, GroundAt(track, p.x, p.z) + p.y, p.z};
}

float DressingGeometry::InsideTerrain(float v) {
    return std::clamp(v, kEdgeMargin, TrackBuilder::kTerrainSize - kEdgeMargin);
}

float DressingGeometry::RoadDistance(const TrackBuilder& track, float distance) {
    const float length = track.Length();
    // Infinity or NaN would pass through the wrapping below, so it becomes the start of the road.
    if (!std::isfinite(distance)) {
        return 0.0f;
    }
    if (track.Spline()->Closed()) {
        // On a closed road of 1000 m, 1050 becomes 50 and 1000 itself becomes 0. fmod keeps the
        // sign, so -50 stays -50 until the length is added, giving 950.
        const float wrapped = std::fmod(distance, length);
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    // On an open road of 1000 m, -50 gives 950, 1050 stops at 1000, and -1200 stops at 0.
    return std::clamp(distance < 0.0f ? length + distance : distance, 0.0f, length);
}

Vec3 DressingGeometry::Roadside(const TrackBuilder& track, const RoadsidePlace& place,
                                float* heading) {
    const float side = place.side < 0.0f ? -1.0f : 1.0f;
    const RoadPose pose = track.PoseAt(RoadDistance(track, place.distance),
                                       side * (0.5f * track.Width() + place.gap));
    if (heading != nullptr) {
        *heading = pose.heading;
    }
    // Clamped before the ground is sampled, so the height belongs to the final point. The y of 0
    // places it right on the ground.
    const Vec3 p{InsideTerrain(pose.position.x), 0.0f, InsideTerrain(pose.position.z)};
    return OnGround(track, p);
}

engine::Quat DressingGeometry::FacingRoad(float heading, float side) {
    // Degrees. With heading 0 on the right side the result is -90, which looks back to the left
    // across the road.
    return engine::math::Euler(0.0f, heading + (side > 0.0f ? -90.0f : 90.0f), 0.0f);
}

float DressingGeometry::OutsideSide(const TrackBuilder& track) {
    const auto& samples = track.Spline()->Samples();
    Vec3 centre{0.0f};
    for (const RoadSpline::Sample& s : samples) {
        centre += s.position;
    }
    centre /= static_cast<float>(std::max<size_t>(1, samples.size()));
    float outward = 0.0f;
    for (const RoadSpline::Sample& s : samples) {
        // Adds up how far the right side points away from the centre at each sample, so a few
        // bends that fold inwards are outvoted by the rest of the loop.
        outward += s.right.x * (s.position.x - centre.x) + s.right.z * (s.position.z - centre.z);
    }
    return outward >= 0.0f ? 1.0f : -1.0f;
}

float DressingGeometry::WallSide(const TrackBuilder& track, const RoadWall& wall) {
    if (wall.side == 0.0f) {
        return track.Spline()->Closed() ? OutsideSide(track) : 1.0f;
    }
    return wall.side < 0.0f ? -1.0f : 1.0f;
}

std::vector<std::vector<Vec3>> DressingGeometry::RoadWallRings(const TrackBuilder& track,
                                                               const RoadWall& wall) {
    const float side = WallSide(track, wall);
    // The lower limit keeps the stepping loop below moving forward; a spacing of 0 would never
    // end.
    const float spacing =
        std::clamp(std::isfinite(wall.spacing) ? wall.spacing : 40.0f, 5.0f, 500.0f);
    // Written as a negation so that NaN ends also mean the whole road.
    const bool whole = !(wall.to > wall.from);
    const float from = whole ? 0.0f : RoadDistance(track, wall.from);
    const float to = whole ? track.Length() : RoadDistance(track, wall.to);
    const bool closed = whole && track.Spline()->Closed();
    const float line = 0.5f * track.Width() + std::max(0.0f, wall.gap);
    std::vector<float> distances;
    // Stops half a spacing short so that the end point leaves no tiny last piece: 100 m at 40
    // gives 0, 40 and 100. A closed ring gets no end point, as it would repeat the first.
    for (float d = from; d < to - 0.5f * spacing; d += spacing) {
        distances.push_back(d);
    }
    if (!closed) {
        distances.push_back(to);
    }
    const auto at = [&](float d, float lateral) {
        const Vec3 p = track.PoseAt(d, side * lateral).position;
        return Vec3(InsideTerrain(p.x), 0.0f, InsideTerrain(p.z));
    };
    // A point is clear when no stretch of the road (another pass of it, the inside of a tight
    // bend) comes nearer than the wall's own line; so is the way to the next point.
    const SamplesNear road(track.Spline()->Samples(), line - 1.0f);
    const auto clear = [&](const Vec3& p) { return !road.AnyWithin(p); };
    std::vector<bool> ok(distances.size());
    for (size_t k = 0; k < distances.size(); ++k) {
        const size_t next = (k + 1) % distances.size();
        // The last point has no successor in the list, so its way on is taken as one spacing
        // further. On a closed road RoadDistance wraps that midpoint; on an open one it stops it
        // at the end.
        const float towards = next > k ? distances[next] : distances[k] + spacing;
        ok[k] = clear(at(distances[k], line)) &&
                clear(at(RoadDistance(track, 0.5f * (distances[k] + towards)), line));
    }
    if (closed && std::all_of(ok.begin(), ok.end(), [](bool b) { return b; })) {
        std::vector<Vec3> ring;
        for (const float d : distances) {
            ring.push_back(at(d, line));
        }
        return {ring};
    }
    // Each clear run becomes a thin ring: along the line, then back half a metre further out.
    std::vector<std::vector<Vec3>> rings;
    // With points clear, clear, blocked, clear, the first run takes points 0 to 2 and gives a ring
    // of six corners. The lone clear point at the end has nothing to join and gives none.
    for (size_t k = 0; k < distances.size();) {
        size_t end = k;
        while (end < distances.size() && ok[end]) {
            ++end;
        }
        // The run's last point may be the first unclear one: the way to it was checked.
        const size_t last = std::min(end, distances.size() - 1);
        if (end > k && last > k) {
            std::vector<Vec3> ring;
            for (size_t i = k; i <= last; ++i) {
                ring.push_back(at(distances[i], line));
            }
            // Counts down to `k` inclusive; testing before the decrement keeps the unsigned index
            // from wrapping when `k` is 0.
            for (size_t i = last + 1; i-- > k;) {
                ring.push_back(at(distances[i], line + kWallReturn));
            }
            rings.push_back(std::move(ring));
        }
        k = end + 1;
    }
    return rings;
}

std::vector<Vec3> DressingGeometry::StoneSpotsOf(const TrackBuilder& track,
                                                 const DressingLayout& layout) {
    const StoneSpots& stones = layout.stones;
    std::vector<Vec3> spots;
    // Listed spots are taken as they are, without the wall test; only their height is dropped.
    for (const Vec3& p : stones.spots) {
        spots.push_back({p.x, 0.0f, p.z});
    }
    // A scattered stone keeps clear of every wall.
    std::vector<std::vector<Vec3>> walls;
    for (const WallRing& wall : layout.walls) {
        walls.push_back(wall.points);
    }
    for (const RoadWall& wall : layout.road_walls) {
        for (auto& ring : RoadWallRings(track, wall)) {
            walls.push_back(std::move(ring));
        }
    }
    const auto in_wall = [&walls](const Vec3& p) {
        for (const auto& ring : walls) {
            for (size_t k = 0; k < ring.size(); ++k) {
                // The index wraps so that the side from the last corner back to the first is
                // tested too.
                if (DistanceToSegment(p, ring[k], ring[(k + 1) % ring.size()]) <
                    kStoneWallClearance) {
                    return true;
                }
            }
        }
        return false;
    };
    const int count = std::clamp(stones.scattered, 0, 2000);
    const float near = std::max(0.0f, stones.near);
    // The distribution needs its lower bound not above its upper one, so `far` is raised to `near`
    // if smaller.
    const float far = std::max(near, stones.far);
    std::mt19937 random(layout.seed);
    std::uniform_real_distribution<float> along(0.0f, track.Length());
    std::uniform_real_distribution<float> spread(near, far);
    for (int k = 0; k < count; ++k) {
        // The order of draws decides the layout: distance, side, then offset. Adding or swapping a
        // draw moves the stones of existing seeds.
        const float d = along(random);
        const float side = (random() & 1u) ? 1.0f : -1.0f;
        const Vec3 p = track.PoseAt(d, side * (0.5f * track.Width() + spread(random))).position;
        const Vec3 spot{InsideTerrain(p.x), 0.0f, InsideTerrain(p.z)};
        // A rejected stone is not drawn again, so there may be fewer than `count`, but the later
        // ones stay where they were.
        if (!in_wall(spot)) {
            spots.push_back(spot);
        }
    }
    return spots;
}

std::vector<float> DressingGeometry::SharpestBends(const TrackBuilder& track, int count) {
    const auto& samples = track.Spline()->Samples();
    constexpr size_t kSpan = 6;
    std::vector<std::pair<float, float>> turns;
    // Starts and stops six samples from the ends so both neighbours exist; adding on the right
    // avoids unsigned underflow on short roads.
    for (size_t k = kSpan; k + kSpan < samples.size(); ++k) {
        const Vec3& a = samples[k - kSpan].forward;
        const Vec3& b = samples[k + kSpan].forward;
        // The cosine between the headings six samples before and after: the smaller, the sharper,
        // so an ascending sort puts the sharpest first.
        turns.emplace_back(a.x * b.x + a.z * b.z, samples[k].distance);
    }
    std::sort(turns.begin(), turns.end());
    std::vector<float> bends;
    for (const auto& [cosine, distance] : turns) {
        // Above 0.97 the road turns less than about 14 degrees over the span, and everything after
        // it in the sorted list is straighter still.
        if (static_cast<int>(bends.size()) >= count || cosine > 0.97f) {
            break;
        }
        // Sharper bends claim their surroundings first: if 400, 480 and 700 m come in that order,
        // 480 is dropped for being 80 m from 400, and 700 is kept.
        const bool apart = std::all_of(bends.begin(), bends.end(), [d = distance](float other) {
            return std::abs(other - d) >= kBendSeparation;
        });
        if (apart) {
            bends.push_back(distance);
        }
    }
    return bends;
}

}  // namespace content
