/*
 * Turns a track layout into a drivable scene. The layout is first mended, then a centre line is
 * laid over the hills and raised by its crests and jumps, and the banking is sampled along that
 * line. Road mesh and terrain are both made from these same samples, which keeps the ground under
 * the road. The Add methods only read this finished state: most find their place on the road
 * through PoseAt, and gates and boundaries end in AddVolume as trigger boxes. The helpers before
 * Mended divide by bump lengths and walk sorted banking keys, so they rely on a mended layout.
 */
#include "content/track/TrackBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/terrain/TerrainData.h"
#include "game/names/Nombres.h"

namespace content {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Control points are held between 10 m and 990 m on both axes of the terrain.
constexpr float kTerrainMargin = 10.0f;
constexpr float kMaxBank = 30.0f;
constexpr int kMinResolution = 33;
constexpr int kMaxResolution = 2049;

// Any tag that fails this test is replaced by MendTags, so road pieces carry one of these three
// surfaces.
bool RoadSurface(const std::string& tag) {
    return tag == rally::nombres::kAsfalto || tag == rally::nombres::kTierra ||
           tag == rally::nombres::kNieve;
}

// Rebuilds the list in one pass: non-finite points are dropped, the rest clamped onto the terrain,
// and a point within 1 m of the last kept one is skipped. The distance includes height.
void MendControlPoints(std::vector<Vec3>& points) {
    std::vector<Vec3> kept;
    bool off_terrain = false;
    for (Vec3 p : points) {
        // This comes before the clamp because std::clamp hands a NaN straight back.
        if (!engine::math::IsFinite(p)) {
            continue;
        }
        const float low = kTerrainMargin;
        const float high = TrackBuilder::kTerrainSize - kTerrainMargin;
        if (p.x < low || p.x > high || p.z < low || p.z > high) {
            off_terrain = true;
            p.x = std::clamp(p.x, low, high);
            p.z = std::clamp(p.z, low, high);
        }
        // Tested after clamping, as clamping can make points coincide: x = 1200 and x = 1300 at
        // the same z and height both become 990, and the second is dropped.
        if (kept.empty() || glm::length(p - kept.back()) > 1.0f) {
            kept.push_back(p);
        }
    }
    if (off_terrain) {
        engine::Log::Warning("track layout: control points off the terrain were moved onto it");
    }
    if (kept.size() < 2) {
        engine::Log::Error(
            "track layout: fewer than two distinct control points; a short straight road "
            "stands in");
        const float mid = 0.5f * TrackBuilder::kTerrainSize;
        kept = {{mid - 200.0f, 0.0f, mid}, {mid + 200.0f, 0.0f, mid}};
    }
    points = std::move(kept);
}

void MendTags(TrackLayout& layout) {
    bool unknown = false;
    for (RoadStretch& stretch : layout.stretches) {
        if (!RoadSurface(stretch.tag) || !std::isfinite(stretch.start)) {
            unknown = true;
            // Tag and start are mended separately, so a good tag survives a bad start and the
            // other way round.
            stretch.tag = RoadSurface(stretch.tag) ? stretch.tag : rally::nombres::kTierra;
            stretch.start = std::isfinite(stretch.start) ? stretch.start : 0.0f;
        }
    }
    if (unknown) {
        engine::Log::Warning("track layout: unknown road surfaces are laid as \"Tierra\"");
    }
    if (layout.ground_tag != rally::nombres::kBaseTierra &&
        layout.ground_tag != rally::nombres::kBaseNieve) {
        engine::Log::Warning("track layout: unknown ground \"" + layout.ground_tag +
                             "\" is laid as \"BaseTierra\"");
        layout.ground_tag = rally::nombres::kBaseTierra;
    }
}

// Works out the corrected values first and compares them with the originals to decide on the
// warning. A NaN differs from everything, so it is reported too.
void MendSizes(TrackLayout& layout) {
    const float width = std::isfinite(layout.width) ? std::clamp(layout.width, 2.0f, 40.0f) : 8.0f;
    const int resolution = std::clamp(layout.terrain_resolution, kMinResolution, kMaxResolution);
    bool banking = false;
    for (BankKey& key : layout.banking) {
        const float degrees =
            std::isfinite(key.degrees) ? std::clamp(key.degrees, -kMaxBank, kMaxBank) : 0.0f;
        banking = banking || degrees != key.degrees || !std::isfinite(key.distance);
        key.degrees = degrees;
        key.distance = std::isfinite(key.distance) ? key.distance : 0.0f;
    }
    // BankAt walks the keys in ascending order. The sort must follow the loop above, since a NaN
    // distance would break the ordering std::sort requires.
    std::sort(layout.banking.begin(), layout.banking.end(),
              [](const BankKey& a, const BankKey& b) { return a.distance < b.distance; });
    // Written as a negated comparison so that a NaN wavelength counts as a fault as well.
    const bool hills = !(layout.hills.wavelength > 1.0f) || !std::isfinite(layout.hills.amplitude);
    if (width != layout.width || resolution != layout.terrain_resolution || banking || hills) {
        engine::Log::Warning(
            "track layout: road width, banking, hills or terrain resolution out of range were "
            "brought into range");
    }
    layout.width = width;
    layout.terrain_resolution = resolution;
    // One bad value resets amplitude, wavelength and seed together to their defaults.
    if (hills) {
        layout.hills = TerrainShaper::Hills{};
    }
}

// With follow_hills a point's y is an offset: 2 m on a 5 m hill gives 7 m. Needs the mended hills,
// the same ones the terrain is shaped with, or road and ground would part.
std::vector<Vec3> PlaceOnHills(const TrackLayout& layout) {
    std::vector<Vec3> points = layout.control_points;
    if (layout.follow_hills) {
        for (Vec3& p : points) {
            p.y += TerrainShaper::NaturalHeight(p.x, p.z, layout.hills);
        }
    }
    return points;
}

// Eases from 0 to 1 with no slope at either end; 0.25 gives about 0.16 and 0.5 gives 0.5.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// One full cosine wave, flat at both ends and at the top. For a crest at 100 m, 40 m long and 2 m
// high, 90 m gives u = 0.25 and a lift of 1 m, and 100 m gives the full 2 m.
float CrestLift(const RoadBump& crest, float distance) {
    const float u = (distance - crest.at) / crest.length + 0.5f;
    if (u <= 0.0f || u >= 1.0f) {
        return 0.0f;
    }
    return crest.height * 0.5f * (1.0f - std::cos(2.0f * engine::math::kPi * u));
}

// The run-up steepens towards the lip, so the car takes off there rather than on the way up.
float JumpLift(const RoadBump& jump, float distance) {
    // A jump at 100 m with length 20 m and height 1 m spans 80 m to 140 m. At 90 m the lift is
    // 0.25 m, at the lip 1 m, and at 120 m, halfway down the landing, 0.5 m.
    const float from = jump.at - jump.length;
    const float to = jump.at + 2.0f * jump.length;
    if (distance <= from || distance >= to) {
        return 0.0f;
    }
    if (distance <= jump.at) {
        const float u = (distance - from) / jump.length;
        return jump.height * u * u;
    }
    // The landing starts level at full height, so the slope breaks off sharply at the lip while
    // the height stays continuous.
    return jump.height * (1.0f - Smooth((distance - jump.at) / (2.0f * jump.length)));
}

// Overlapping bumps add up, so a jump placed on a crest stands on top of its lift.
float BumpLift(const TrackLayout& layout, float distance) {
    float lift = 0.0f;
    for (const RoadBump& crest : layout.crests) {
        lift += CrestLift(crest, distance);
    }
    for (const RoadBump& jump : layout.jumps) {
        lift += JumpLift(jump, distance);
    }
    return lift;
}

// Bumps go on after the spline exists because they are placed by distance along it, not by control
// point. Bump lengths must already be mended, as the lift divides by them.
std::shared_ptr<const RoadSpline> MakeSpline(const TrackLayout& layout) {
    auto spline = std::make_shared<RoadSpline>(PlaceOnHills(layout), layout.closed);
    if (!layout.crests.empty() || !layout.jumps.empty()) {
        spline->Raise([&layout](float distance) { return BumpLift(layout, distance); });
    }
    return spline;
}

// Faulty bumps are removed rather than clamped. The height limit applies to the absolute value, so
// a dip of up to 12 m is kept, and the negated length test also catches NaN.
void MendBumps(std::vector<RoadBump>& bumps) {
    constexpr float kHighestBump = 12.0f;
    const size_t before = bumps.size();
    std::erase_if(bumps, [](const RoadBump& b) {
        return !std::isfinite(b.at) || !std::isfinite(b.height) || !(b.length >= 2.0f) ||
               !std::isfinite(b.length) || std::abs(b.height) > kHighestBump;
    });
    if (bumps.size() != before) {
        engine::Log::Warning(
            "track layout: crests or jumps shorter than 2 m or higher than 12 m are left out");
    }
}

// The ground under the road follows it sample by sample, 2 m apart: a run-up steeper than this
// would leave the ground standing above the road's surface between two samples.
void MendJumpSlopes(std::vector<RoadBump>& jumps) {
    constexpr float kSteepestRunUp = 0.1f;
    bool steep = false;
    for (RoadBump& jump : jumps) {
        // The run-up is height times u squared, so its slope at the lip is twice the height over
        // the length. At 1 in 10 a 1.5 m jump needs 30 m. The lip stays put; the run-up starts
        // earlier and the landing reaches further.
        const float shortest = 2.0f * std::abs(jump.height) / kSteepestRunUp;
        if (jump.length < shortest) {
            jump.length = shortest;
            steep = true;
        }
    }
    if (steep) {
        engine::Log::Warning(
            "track layout: jumps whose run-up climbs more than 1 in 10 at the lip are made "
            "longer");
    }
}

// Also colours the terrain's path layer, so dirt road and painted path share one tint.
engine::Color SurfaceColor(const std::string& tag) {
    if (tag == rally::nombres::kAsfalto) {
        return {0.22f, 0.22f, 0.24f, 1.0f};
    }
    if (tag == rally::nombres::kNieve) {
        return {0.92f, 0.94f, 0.98f, 1.0f};
    }
    return {0.55f, 0.44f, 0.31f, 1.0f};
}

engine::Color GroundColor(const std::string& tag) {
    if (tag == rally::nombres::kBaseNieve) {
        return {0.85f, 0.88f, 0.93f, 1.0f};
    }
    return {0.36f, 0.5f, 0.24f, 1.0f};
}

// Positions and uvs are read with the same index, so the soup needs a uv for each position.
// Normals are not taken from it but computed from the triangles.
std::shared_ptr<engine::Mesh> PieceMesh(const TriangleSoup& soup) {
    std::vector<engine::MeshVertex> vertices(soup.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = soup.positions[i];
        vertices[i].uv = soup.uvs[i];
    }
    auto mesh = std::make_shared<engine::Mesh>(std::move(vertices), soup.indices);
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

// Works on a copy, leaving the caller's layout alone. MendBumps must run before MendJumpSlopes,
// which would otherwise turn a non-finite height into a jump length.
TrackLayout TrackBuilder::Mended(const TrackLayout& layout) {
    TrackLayout mended = layout;
    MendControlPoints(mended.control_points);
    MendTags(mended);
    MendSizes(mended);
    MendBumps(mended.crests);
    MendBumps(mended.jumps);
    MendJumpSlopes(mended.jumps);
    return mended;
}

// Takes the same mending and spline steps as the constructor, so distances measured here match
// those of a builder for the same layout.
std::shared_ptr<const RoadSpline> TrackBuilder::CentreLine(const TrackLayout& layout) {
    return MakeSpline(Mended(layout));
}

// Members are initialised in the order the class declares them, and each uses the ones before it:
// BankingSamples reads layout_ and spline_, and the road needs all three. Reordering the
// declarations would read members not yet built.
TrackBuilder::TrackBuilder(const TrackLayout& layout)
    : layout_(Mended(layout)),
      spline_(MakeSpline(layout_)),
      banking_(BankingSamples()),
      road_(std::make_unique<RoadGeometry>(*spline_, layout_.width, layout_.stretches, banking_)),
      terrain_(std::make_shared<engine::TerrainData>(layout_.terrain_resolution, kTerrainSize)) {
    // The bed gets the same banking samples as the road mesh, so both tilt alike.
    TerrainShaper::Shape(*terrain_, *spline_, road_->Width(), layout_.hills, banking_,
                         layout_.edge);
    TerrainShaper::Paint(*terrain_, *spline_, road_->Width());
}

// Linear between keys and constant beyond the first and last. Keys of 0 degrees at 100 m and 10
// degrees at 200 m give 5 degrees at 150 m.
float TrackBuilder::BankAt(float distance) const {
    const auto& keys = layout_.banking;
    if (keys.empty()) {
        return 0.0f;
    }
    if (distance <= keys.front().distance) {
        return keys.front().degrees;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        // The strict comparison means the two keys always differ in distance here, so keys sharing
        // a distance cause a step and not a division by zero.
        if (distance < keys[i].distance) {
            const float t =
                engine::math::InverseLerp(keys[i - 1].distance, keys[i].distance, distance);
            return engine::math::Lerp(keys[i - 1].degrees, keys[i].degrees, t);
        }
    }
    return keys.back().degrees;
}

// One value per spline sample in the same order; RoadGeometry and TerrainShaper match them by
// index.
std::vector<float> TrackBuilder::BankingSamples() const {
    std::vector<float> banking;
    banking.reserve(spline_->Samples().size());
    for (const RoadSpline::Sample& s : spline_->Samples()) {
        banking.push_back(BankAt(s.distance));
    }
    return banking;
}

RoadPose TrackBuilder::PoseAt(float distance, float lateral) const {
    const RoadSpline::Sample s = spline_->At(distance);
    // Positive bank lowers the right side: at 10 degrees a point 4 m to the right lies about 0.7 m
    // below the centre line's surface, and one 4 m to the left as much above it.
    const float slope = std::tan(BankAt(s.distance) * engine::math::kDegToRad);
    RoadPose pose;
    pose.position = s.position + s.right * lateral +
                    Vec3(0.0f, RoadGeometry::kSurfaceLift - lateral * slope, 0.0f);
    pose.forward = s.forward;
    pose.right = s.right;
    // Built from the forward direction alone, so banking shifts the position but does not roll the
    // pose.
    pose.rotation = engine::math::LookRotation(s.forward);
    pose.heading = std::atan2(s.forward.x, s.forward.z) * engine::math::kRadToDeg;
    return pose;
}

// The layer numbers 0, 1 and 2 must agree with the weights TerrainShaper::Paint writes: ground,
// rock and path.
SceneObject& TrackBuilder::AddTerrain(engine::Scene& scene) const {
    SceneObject& object = scene.CreateObject(rally::nombres::kTerreno);
    object.SetTag(layout_.ground_tag);
    object.AddComponent<engine::HeightFieldCollider>(*terrain_);
    auto& renderer = object.AddComponent<engine::TerrainRenderer>(terrain_);
    engine::TerrainRenderer::Layer ground;
    ground.tint = GroundColor(layout_.ground_tag);
    renderer.SetLayer(0, ground);
    engine::TerrainRenderer::Layer rock;
    rock.tint = {0.45f, 0.43f, 0.4f, 1.0f};
    renderer.SetLayer(1, rock);
    engine::TerrainRenderer::Layer path;
    path.tint = SurfaceColor(rally::nombres::kTierra);
    renderer.SetLayer(2, path);
    AddWorldEdge(scene, object);
    return object;
}

void TrackBuilder::AddWorldEdge(engine::Scene& scene, SceneObject& terrain) const {
    // Four walls standing just outside the terrain's sides, from below its lowest ground to far
    // above anything a car can reach: whatever the bank at the edge lets through stops there.
    const float bottom = terrain_->MinHeight() - kEdgeWallThickness;
    const float height = terrain_->MaxHeight() + kEdgeWallHeight - bottom;
    const float middle = 0.5f * kTerrainSize;
    // Half a thickness outside the side, so the inner face lies exactly on it: the walls span -50
    // to 0 and 1000 to 1050.
    const float outside = -0.5f * kEdgeWallThickness;
    // Longer than the terrain by a wall's thickness at each end, which closes the corners.
    const float long_side = kTerrainSize + 2.0f * kEdgeWallThickness;
    const std::array<std::pair<Vec3, Vec3>, 4> walls = {{
        {{outside, 0.0f, middle}, {kEdgeWallThickness, height, long_side}},
        {{kTerrainSize - outside, 0.0f, middle}, {kEdgeWallThickness, height, long_side}},
        {{middle, 0.0f, outside}, {long_side, height, kEdgeWallThickness}},
        {{middle, 0.0f, kTerrainSize - outside}, {long_side, height, kEdgeWallThickness}},
    }};
    int index = 0;
    for (const auto& [centre, size] : walls) {
        SceneObject& wall = scene.CreateObject(
            std::string(track_names::kWorldEdgePrefix) + std::to_string(index++), &terrain);
        wall.SetTag(layout_.ground_tag);
        wall.SetPosition(centre + Vec3(0.0f, bottom + 0.5f * height, 0.0f));
        wall.AddComponent<engine::BoxCollider>(size);
    }
}

SceneObject& TrackBuilder::AddRoad(engine::Scene& scene) const {
    SceneObject& road = scene.CreateObject(track_names::kRoad);
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
    int index = 0;
    for (const RoadGeometry::Piece& piece : road_->Pieces()) {
        // The first piece with a tag finds an empty slot and fills it through this reference;
        // later pieces with that tag share the material.
        auto& material = materials[piece.tag];
        if (!material) {
            material = std::make_shared<engine::Material>(SurfaceColor(piece.tag));
        }
        SceneObject& part = scene.CreateObject(
            std::string(track_names::kRoad) + "_" + std::to_string(index++), &road);
        part.SetTag(piece.tag);
        part.AddComponent<engine::MeshCollider>(piece.soup.positions, piece.soup.indices);
        part.AddComponent<engine::MeshRenderer>(PieceMesh(piece.soup), material);
    }
    return road;
}

// The raise goes straight up in the world, not at right angles to a banked surface.
SceneObject& TrackBuilder::AddPoint(engine::Scene& scene, std::string name, float distance,
                                    float lateral, float raise, SceneObject* parent) const {
    const RoadPose pose = PoseAt(distance, lateral);
    SceneObject& point = scene.CreateObject(std::move(name), parent);
    point.SetPositionAndRotation(pose.position + Vec3(0.0f, raise, 0.0f), pose.rotation);
    return point;
}

SceneObject& TrackBuilder::AddVolume(engine::Scene& scene, std::string name, const Vec3& centre,
                                     const Quat& rotation, const Vec3& size,
                                     SceneObject* parent) const {
    SceneObject& volume = scene.CreateObject(std::move(name), parent);
    volume.SetPositionAndRotation(centre, rotation);
    volume.SetLocalScale(size);
    // A unit box: the object's scale gives the volume its size.
    volume.AddComponent<engine::BoxCollider>(Vec3(1.0f)).SetTrigger(true);
    return volume;
}

SceneObject& TrackBuilder::AddGate(engine::Scene& scene, std::string name, float distance,
                                   SceneObject* parent, float overhang) const {
    const RoadPose pose = PoseAt(distance);
    // Wide enough for the banked edges, tall enough for a car that jumps.
    const float width = Width() + 2.0f * overhang;
    const float tilt = std::abs(std::tan(BankAt(distance) * engine::math::kDegToRad));
    // With an 8 m road, 3 m overhang and 10 degrees of bank, the gate is 14 m wide and about 10.5
    // m high. Its bottom lies 1 m below the lower banked end and its top 7 m above the higher one.
    const float height = kGateHeight + width * tilt;
    return AddVolume(scene, std::move(name),
                     pose.position + Vec3(0.0f, 0.5f * height - 0.5f * width * tilt - 1.0f, 0.0f),
                     pose.rotation, Vec3(width, height, kGateDepth), parent);
}

// Walks ahead in 2 m steps and stops before the step that would turn too far from the starting
// direction. On a bend of 50 m radius a piece ends after 8 m (about 9 degrees), since 10 m would
// turn more than 11.
float TrackBuilder::BoundaryPieceEnd(float from, float to, float piece) const {
    constexpr float kProbe = 2.0f;
    const Vec3 start = spline_->At(from).forward;
    float end = from;
    while (end < to && end - from < piece) {
        const float next = std::min(to, end + kProbe);
        // The first step is taken whatever the turn. Without that a sharp bend would return `from`
        // itself and AddBoundaries would never advance.
        if (end > from && glm::dot(start, spline_->At(next).forward) < kBoundaryTurnCos) {
            break;
        }
        end = next;
    }
    return end;
}

int TrackBuilder::AddBoundaries(engine::Scene& scene, SceneObject& parent, float from, float to,
                                float piece) const {
    // The negated comparisons also turn away NaN, and a piece length of zero would stop the loop
    // below from advancing.
    if (!(to > from) || !(piece > 0.0f)) {
        return 0;
    }
    // Centre of the volume: on an 8 m road 4 + 4 + 2.5 = 10.5 m, which puts the inner face 4 m
    // beyond the road's edge.
    const float lateral = 0.5f * Width() + kBoundaryGap + 0.5f * kBoundaryWidth;
    int count = 0;
    for (float d0 = from; d0 < to;) {
        const float d1 = BoundaryPieceEnd(d0, to, piece);
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 a = PoseAt(d0, side * lateral).position;
            const Vec3 b = PoseAt(d1, side * lateral).position;
            const Vec3 along = b - a;
            const float length = glm::length(along);
            // On the inside of a tight bend both ends can fall together, leaving no direction to
            // divide out. Only that side is skipped, and the numbering stays without holes.
            if (length < 1e-3f) {
                continue;
            }
            // Reaches from 2 m below the road's surface line to 8 m above it, so dips beside the
            // road leave less room underneath.
            const Vec3 centre = 0.5f * (a + b) + Vec3(0.0f, 0.5f * kBoundaryHeight - 2.0f, 0.0f);
            // Neighbours overlap so that no gap opens at their joints on the outside of a bend.
            AddVolume(scene, track_names::kBoundaryPrefix + std::to_string(count++), centre,
                      engine::math::LookRotation(along / length),
                      Vec3(kBoundaryWidth, kBoundaryHeight, length + kBoundaryWidth), &parent);
        }
        d0 = d1;
    }
    return count;
}

SceneObject& TrackBuilder::AddEndBoundary(engine::Scene& scene, SceneObject& parent,
                                          std::string name, float distance) const {
    const RoadPose pose = PoseAt(distance);
    // Spans to the outer faces of the side boundaries: 8 + 2 * (4 + 5) = 26 m on an 8 m road,
    // which closes the corners at the road's end.
    const float width = Width() + 2.0f * (kBoundaryGap + kBoundaryWidth);
    return AddVolume(scene, std::move(name),
                     pose.position + Vec3(0.0f, 0.5f * kBoundaryHeight - 2.0f, 0.0f), pose.rotation,
                     Vec3(width, kBoundaryHeight, kBoundaryWidth), &parent);
}

}  // namespace content
