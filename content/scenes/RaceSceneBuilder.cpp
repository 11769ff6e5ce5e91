#include "content/scenes/RaceSceneBuilder.h"

#include <cmath>

#include "content/scenes/RaceSceneWiring.h"
#include "content/track/TrackBuilder.h"
#include "content/track/TrackInfo.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace content {

using engine::SceneObject;

std::string RaceSceneBuilder::CarTag(int counter) {
    if (counter <= 0) {
        return track_names::kPlayerTag;
    }
    return track_names::kComputerTagPrefix + std::to_string(counter - 1);
}

float RaceSceneBuilder::CheckpointDistance(const CircuitDesign& design, float lap_length,
                                           int index) {
    const int per_lap = std::max(1, design.checkpoints_per_lap);
    const float line = design.start_distance + kStartLineAhead;
    const float along = lap_length * static_cast<float>(index % per_lap + 1) / per_lap;
    return std::fmod(line + along, lap_length);
}

void RaceSceneBuilder::BuildStage(engine::Scene& scene, const StageDesign& design) {
    TrackLayout layout = design.layout;
    layout.closed = false;
    const TrackBuilder track(layout);
    track.AddTerrain(scene);
    track.AddRoad(scene);
    const float finish = std::max(design.start_distance + 1.0f, track.Length() - design.run_out);
    scene.CreateObject(track_names::kTrack)
        .AddComponent<TrackInfo>(RaceSceneKind::Stage, track.Spline(), design.start_distance,
                                 finish);
    track.AddPoint(scene, track_names::kPlayerStart, design.start_distance, 0.0f, kPointRaise);
    track.AddGate(scene, track_names::kFinish, finish);

    SceneObject& boundaries = scene.CreateObject(track_names::kBoundaries);
    int count = track.AddBoundaries(scene, boundaries, 0.0f, track.Length(), design.boundary_piece);
    for (const float end : {1.0f, track.Length() - 1.0f}) {
        track.AddEndBoundary(scene, boundaries,
                             track_names::kBoundaryPrefix + std::to_string(count++), end);
    }
    const bool wired = WireRaceScene(scene, RaceSceneKind::Stage);
    scene.Find(track_names::kTrack)->GetComponent<TrackInfo>()->SetWired(wired);
}

void RaceSceneBuilder::BuildCircuit(engine::Scene& scene, const CircuitDesign& design) {
    TrackLayout layout = design.layout;
    layout.closed = true;
    const TrackBuilder track(layout);
    track.AddTerrain(scene);
    track.AddRoad(scene);
    const float start = std::fmod(design.start_distance, track.Length());
    WaypointRoute::Options options = design.route;
    options.first_distance = start + options.spacing;
    options.lift = RoadGeometry::kSurfaceLift;
    WaypointRoute route = WaypointRoute::Generate(*track.Spline(), options);
    AddRoute(scene, route);
    scene.CreateObject(track_names::kTrack)
        .AddComponent<TrackInfo>(RaceSceneKind::Circuit, track.Spline(), start,
                                 std::fmod(start + kStartLineAhead, track.Length()),
                                 std::move(route));
    track.AddPoint(scene, track_names::kPlayerStart, start, 0.0f, kPointRaise);
    AddGrid(scene, track, start);
    AddCheckpointChains(scene, track, design);
    const bool wired = WireRaceScene(scene, RaceSceneKind::Circuit);
    scene.Find(track_names::kTrack)->GetComponent<TrackInfo>()->SetWired(wired);
}

void RaceSceneBuilder::AddGrid(engine::Scene& scene, const TrackBuilder& track, float start) {
    for (size_t i = 0; i < kGridLanes.size(); ++i) {
        const float behind = kGridFirstRow + kGridRowSpacing * static_cast<float>(i);
        const float lateral = kLaneOffset * static_cast<float>(kGridLanes[i] - 1);
        track.AddPoint(scene, track_names::kGridPointPrefix + std::to_string(i),
                       std::fmod(start - behind + track.Length(), track.Length()), lateral,
                       kPointRaise);
    }
}

void RaceSceneBuilder::AddCheckpointChains(engine::Scene& scene, const TrackBuilder& track,
                                           const CircuitDesign& design) {
    const int count = std::max(1, design.checkpoints_per_lap) * std::max(1, design.laps);
    for (int car = 0; car <= track_names::kComputerCars; ++car) {
        SceneObject& chain = scene.CreateObject(track_names::kChainPrefix + CarTag(car));
        for (int k = 0; k < count; ++k) {
            SceneObject& gate =
                track.AddGate(scene, track_names::kCheckpointPrefix + std::to_string(k),
                              CheckpointDistance(design, track.Length(), k), &chain);
            gate.SetActive(k == 0);
        }
    }
}

void RaceSceneBuilder::AddRoute(engine::Scene& scene, const WaypointRoute& route) {
    SceneObject& parent = scene.CreateObject(track_names::kWaypoints);
    const auto& waypoints = route.Waypoints();
    for (size_t i = 0; i < waypoints.size(); ++i) {
        SceneObject& point =
            scene.CreateObject(track_names::kWaypointPrefix + std::to_string(i), &parent);
        point.SetPositionAndRotation(waypoints[i].position, waypoints[i].rotation);
    }
}

}  // namespace content
