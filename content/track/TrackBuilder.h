#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/track/RoadGeometry.h"
#include "content/track/RoadSpline.h"
#include "content/track/TrackLayout.h"
#include "engine/math/Math.h"

namespace engine {
class Scene;
class SceneObject;
class TerrainData;
}  // namespace engine

namespace content {

// A place on the road: a point on its surface and the rotation that faces along it.
struct RoadPose {
    engine::Vec3 position{0.0f};
    engine::Quat rotation = engine::math::Identity();
    engine::Vec3 forward{0.0f, 0.0f, 1.0f};
    engine::Vec3 right{1.0f, 0.0f, 0.0f};
    // Degrees about world up; 0 faces +z, 90 faces +x.
    float heading = 0.0f;
};

// Turns a track layout into a road along a spline on a 1000 × 1000 m terrain shaped to sit
// under it, and places the parts of a race scene on that road: the terrain, the road pieces,
// named points, volumes across the road and boundary volumes beside it.
class TrackBuilder {
  public:
    static constexpr float kTerrainSize = 1000.0f;
    // Volumes reach this far beside the road's edges and this high above its surface.
    static constexpr float kGateOverhang = 3.0f;
    static constexpr float kGateHeight = 8.0f;
    static constexpr float kGateDepth = 2.0f;
    // Boundary volumes: as wide and high as the trigger walls of the track dressing, their inner
    // face this far beside the road's edge.
    static constexpr float kBoundaryWidth = 5.0f;
    static constexpr float kBoundaryHeight = 10.0f;
    static constexpr float kBoundaryGap = 4.0f;
    // A boundary piece ends early where the road turns by more than about 10 degrees, so that
    // it stays close to the bend.
    static constexpr float kBoundaryTurnCos = 0.985f;
    // The walls that close the world just outside the terrain's sides.
    static constexpr float kEdgeWallThickness = 50.0f;
    static constexpr float kEdgeWallHeight = 500.0f;

    // A layout with faults (too few or odd control points, a road off the terrain, unknown
    // tags, out-of-range sizes) is mended, each fault logged once.
    explicit TrackBuilder(const TrackLayout& layout);
    static TrackLayout Mended(const TrackLayout& layout);
    // The centre line a builder of `layout` lays, without shaping any terrain.
    static std::shared_ptr<const RoadSpline> CentreLine(const TrackLayout& layout);

    const TrackLayout& Layout() const { return layout_; }
    const std::shared_ptr<const RoadSpline>& Spline() const { return spline_; }
    const RoadGeometry& Road() const { return *road_; }
    const std::shared_ptr<engine::TerrainData>& Terrain() const { return terrain_; }
    float Length() const { return spline_->Length(); }
    float Width() const { return road_->Width(); }
    float BankAt(float distance) const;
    const std::vector<float>& BankingPerSample() const { return banking_; }

    // `lateral` metres to the right of the centre line, `distance` metres along it.
    RoadPose PoseAt(float distance, float lateral = 0.0f) const;

    // The terrain object, its corner at the world origin, tagged with the layout's ground, with
    // the walls of the world's edge as its children.
    engine::SceneObject& AddTerrain(engine::Scene& scene) const;
    // The road's parent object with one child per surface stretch, tagged with its surface.
    engine::SceneObject& AddRoad(engine::Scene& scene) const;
    // An empty object on the road raised `raise` metres above its surface, facing along it.
    engine::SceneObject& AddPoint(engine::Scene& scene, std::string name, float distance,
                                  float lateral, float raise,
                                  engine::SceneObject* parent = nullptr) const;
    // A trigger volume across the whole road, standing on it at `distance`, reaching `overhang`
    // metres beyond each edge.
    engine::SceneObject& AddGate(engine::Scene& scene, std::string name, float distance,
                                 engine::SceneObject* parent = nullptr,
                                 float overhang = kGateOverhang) const;
    // Trigger volumes along both sides of the road from `from` to `to` metres, in pieces of at
    // most `piece` metres, as children of `parent`; their count.
    int AddBoundaries(engine::Scene& scene, engine::SceneObject& parent, float from, float to,
                      float piece) const;
    // A trigger volume of the boundary kind lying across the road at `distance`, for the ends
    // of an open road.
    engine::SceneObject& AddEndBoundary(engine::Scene& scene, engine::SceneObject& parent,
                                        std::string name, float distance) const;

  private:
    void AddWorldEdge(engine::Scene& scene, engine::SceneObject& terrain) const;
    std::vector<float> BankingSamples() const;
    float BoundaryPieceEnd(float from, float to, float piece) const;
    engine::SceneObject& AddVolume(engine::Scene& scene, std::string name,
                                   const engine::Vec3& centre, const engine::Quat& rotation,
                                   const engine::Vec3& size, engine::SceneObject* parent) const;

    TrackLayout layout_;
    std::shared_ptr<const RoadSpline> spline_;
    std::vector<float> banking_;
    std::unique_ptr<RoadGeometry> road_;
    std::shared_ptr<engine::TerrainData> terrain_;
};

}  // namespace content
