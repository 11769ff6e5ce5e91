/*
 * Turns a stage or circuit design into a scene that can be raced. Both builders copy the design's
 * layout, force it open or closed, and let a TrackBuilder lay the terrain and road before they add
 * the track's data, start points and gates as named objects. WireRaceScene then looks up volumes
 * by name and adds the race scripts, so the geometry has to come first. The recovery line follows
 * the wiring, and the wired flag is stored last.
 */
#include "content/scenes/RaceSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/copiloto/CopilotoCarrera.h"
#include "content/dressing/TrackDressing.h"
#include "content/replay/FantasmaCarrera.h"
#include "content/scenes/RaceSceneWiring.h"
#include "content/track/TrackBuilder.h"
#include "content/track/TrackInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/ai/Waypoint.h"
#include "game/names/Nombres.h"
#include "game/vehicle/SistemaVoltearCoche.h"

namespace content {

using engine::SceneObject;

namespace {

constexpr int kMaxLaps = 10;
constexpr int kMaxCheckpointsPerLap = 10;
// The shortest drive from a stage's start to its finish.
constexpr float kShortestStage = 50.0f;
// The least road beyond a stage's finish.
constexpr float kShortestRunOut = 10.0f;
constexpr float kShortestBoundary = 2.0f;

// Brings a distance into one lap; length must be above zero. fmod keeps the sign of its input, so
// a negative remainder gets one length added: -4 on a 1000 m lap becomes 996. NaN and infinity
// count as 0.
float Wrap(float distance, float length) {
    const float wrapped = std::fmod(std::isfinite(distance) ? distance : 0.0f, length);
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

CircuitDesign MendedCircuit(const CircuitDesign& design) {
    CircuitDesign mended = design;
    mended.laps = std::clamp(design.laps, 1, kMaxLaps);
    // Clamped without a warning. AddGrid names the player's start point only at the place that
    // equals this value, so one outside the grid would leave the scene without that point.
    mended.grid_place = std::clamp(design.grid_place, 0, RaceSceneBuilder::kGridPlaces - 1);
    mended.checkpoints_per_lap = std::clamp(design.checkpoints_per_lap, 1, kMaxCheckpointsPerLap);
    if (mended.laps != design.laps || mended.checkpoints_per_lap != design.checkpoints_per_lap) {
        engine::Log::Warning("circuit design: laps and checkpoints per lap are kept within 1 to " +
                             std::to_string(kMaxLaps));
    }
    return mended;
}

// The recovery button puts the car back on the road's centre line.
void LineaParaRecuperar(engine::Scene& scene, const RoadSpline& road) {
    // WireRaceScene adds this script, so the function has to run after it; earlier, the search
    // would find nothing and no line would be set.
    auto* recuperar = scene.FindScript<rally::SistemaVoltearCoche>();
    if (recuperar == nullptr) {
        return;
    }
    recuperar->linea_central.clear();
    for (const RoadSpline::Sample& muestra : road.Samples()) {
        recuperar->linea_central.push_back(muestra.position);
    }
    recuperar->circuito_cerrado = road.Closed();
}

}  // namespace

// Gates divide the lap evenly, counted from the line and not from the start point. With a 1000 m
// lap, a start at 100 and 4 gates per lap, the line lies at 105: index 0 gives 355, index 3 gives
// 1105, wrapped to 105, and index 4 is back at 355.
float RaceSceneBuilder::CheckpointDistance(const CircuitDesign& design, float lap_length,
                                           int index) {
    const int per_lap = std::max(1, design.checkpoints_per_lap);
    const float line = Wrap(design.start_distance, lap_length) + kStartLineAhead;
    const float along = lap_length * static_cast<float>(index % per_lap + 1) / per_lap;
    return Wrap(line + along, lap_length);
}

void RaceSceneBuilder::BuildStage(engine::Scene& scene, const StageDesign& design) {
    TrackLayout layout = design.layout;
    layout.closed = false;
    const TrackBuilder track(layout);
    track.AddTerrain(scene);
    track.AddRoad(scene);
    float start = design.start_distance;
    float finish = design.finish_distance.value_or(track.Length() - design.run_out);
    // The test is negated so that NaN, which fails every comparison here, takes the fallback too.
    // On a 2000 m road a start at 100 accepts a finish from 150 to 1990; otherwise both values are
    // replaced, by 200 and 1800, even if just one was wrong.
    if (!(start >= 0.0f && finish >= start + kShortestStage &&
          finish <= track.Length() - kShortestRunOut)) {
        engine::Log::Warning("stage design: the start and the finish do not fit on a road of " +
                             std::to_string(static_cast<int>(track.Length())) +
                             " m; the start takes a tenth of it and the finish lies a tenth "
                             "before its end");
        start = 0.1f * track.Length();
        finish = 0.9f * track.Length();
    }
    float piece = design.boundary_piece;
    if (!(piece >= kShortestBoundary)) {
        engine::Log::Warning("stage design: boundary pieces shorter than " +
                             std::to_string(static_cast<int>(kShortestBoundary)) +
                             " m are made that long");
        piece = kShortestBoundary;
    }
    // The track object has to exist before the wiring, which places the start gantry where the
    // track says the race starts.
    scene.CreateObject(track_names::kTrack)
        .AddComponent<TrackInfo>(RaceSceneKind::Stage, track.Spline(), start, finish);
    track.AddPoint(scene, rally::nombres::kPuntoPlayer, start, 0.0f, kPointRaise);
    track.AddGate(scene, track_names::kFinish, finish);

    SceneObject& boundaries = scene.CreateObject(track_names::kBoundaries);
    int count = track.AddBoundaries(scene, boundaries, 0.0f, track.Length(), piece);
    // An open road is also closed off 1 m inside each end. The names carry on from the number
    // AddBoundaries returned: after 40 they end in 40 and 41.
    for (const float end : {1.0f, track.Length() - 1.0f}) {
        track.AddEndBoundary(scene, boundaries,
                             track_names::kBoundaryPrefix + std::to_string(count++), end);
    }
    const bool wired = WireRaceScene(scene, RaceSceneKind::Stage);
    LineaParaRecuperar(scene, *track.Spline());
    CopilotoCarrera::Anadir(scene, track.Layout(), *track.Spline(), start, finish);
    FantasmaCarrera::AnadirEtapa(scene, track.Layout(), *track.Spline(), start, finish);
    TrackDressing::Add(scene, track, layout.dressing);
    scene.Find(track_names::kTrack)->GetComponent<TrackInfo>()->SetWired(wired);
}

void RaceSceneBuilder::BuildCircuit(engine::Scene& scene, const CircuitDesign& given) {
    const CircuitDesign design = MendedCircuit(given);
    TrackLayout layout = design.layout;
    layout.closed = true;
    const TrackBuilder track(layout);
    track.AddTerrain(scene);
    track.AddRoad(scene);
    const float start = Wrap(design.start_distance, track.Length());
    WaypointRoute::Options options = design.route;
    options.first_distance = start + options.spacing;
    options.lift = RoadGeometry::kSurfaceLift;
    options.road_width = layout.width;
    WaypointRoute route = WaypointRoute::Generate(*track.Spline(), options);
    // Has to come before the TrackInfo below, which takes the route by std::move, so the variable
    // must not be read after that.
    AddRoute(scene, route);
    scene.CreateObject(track_names::kTrack)
        .AddComponent<TrackInfo>(RaceSceneKind::Circuit, track.Spline(), start,
                                 Wrap(start + kStartLineAhead, track.Length()), std::move(route));
    AddGrid(scene, track, start, design.grid_place);
    AddCheckpointChains(scene, track, design);
    const bool wired = WireRaceScene(scene, RaceSceneKind::Circuit);
    LineaParaRecuperar(scene, *track.Spline());
    FantasmaCarrera::AnadirCircuito(scene);
    TrackDressing::Add(scene, track, layout.dressing);
    scene.Find(track_names::kTrack)->GetComponent<TrackInfo>()->SetWired(wired);
}

// Computer cars have their own count: with the player in place 3, places 0 to 2 become points 0 to
// 2 and place 4 becomes point 3. Place 3 itself lies 8 + 6 * 2 = 20 m back and, being in lane 2,
// 3.5 m off centre.
void RaceSceneBuilder::AddGrid(engine::Scene& scene, const TrackBuilder& track, float start,
                               int player_place) {
    int computer_car = 0;
    for (int place = 0; place < kGridPlaces; ++place) {
        const float behind =
            place == 0 ? 0.0f : kGridFirstRow + kGridRowSpacing * static_cast<float>(place - 1);
        const float lateral =
            kLaneOffset * static_cast<float>(kGridLanes[static_cast<size_t>(place)] - 1);
        const std::string name = place == player_place ? std::string(rally::nombres::kPuntoPlayer)
                                                       : rally::nombres::kPrefijoPuntoParrilla +
                                                             std::to_string(computer_car++);
        track.AddPoint(scene, name, Wrap(start - behind, track.Length()), lateral, kPointRaise);
    }
}

void RaceSceneBuilder::AddCheckpointChains(engine::Scene& scene, const TrackBuilder& track,
                                           const CircuitDesign& design) {
    // Gates for the whole race are made at once: 4 per lap over 3 laps give 12 for each car. Later
    // laps repeat the places of the first, so only gate 0 may start active.
    const int count = design.checkpoints_per_lap * design.laps;
    for (int car = 0; car <= rally::nombres::kCochesIA; ++car) {
        SceneObject& chain =
            scene.CreateObject(track_names::kChainPrefix + rally::nombres::TagCoche(car));
        for (int k = 0; k < count; ++k) {
            SceneObject& gate = track.AddGate(
                scene, track_names::kCheckpointPrefix + std::to_string(k),
                CheckpointDistance(design, track.Length(), k), &chain, design.checkpoint_reach);
            gate.SetActive(k == 0);
        }
    }
}

void RaceSceneBuilder::AddRoute(engine::Scene& scene, const WaypointRoute& route) {
    SceneObject& parent = scene.CreateObject(track_names::kWaypoints);
    const auto& waypoints = route.Waypoints();
    std::vector<rally::Waypoint*> scripts;
    scripts.reserve(waypoints.size());
    for (size_t i = 0; i < waypoints.size(); ++i) {
        SceneObject& point =
            scene.CreateObject(track_names::kWaypointPrefix + std::to_string(i), &parent);
        point.SetPositionAndRotation(waypoints[i].position, waypoints[i].rotation);
        point.SetLocalScale(engine::Vec3(waypoints[i].lane_scale, 1.0f, 1.0f));
        scripts.push_back(&point.AddScript<rally::Waypoint>());
    }
    // The scene is built as one batch, so every waypoint knows its successor before it aligns.
    for (size_t i = 0; i < waypoints.size(); ++i) {
        // A negative successor becomes a huge size_t, so the single range test below rejects it
        // just like an index past the end, and next is set to null.
        const auto next = static_cast<size_t>(waypoints[i].next);
        scripts[i]->next = next < scripts.size() ? scripts[next] : nullptr;
        scripts[i]->waypoint_punto_frenada = waypoints[i].braking;
    }
}

}  // namespace content
