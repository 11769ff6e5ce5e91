#pragma once

#include <memory>

#include "content/track/RaceSceneKind.h"
#include "content/track/RoadSpline.h"
#include "content/track/WaypointRoute.h"
#include "engine/core/Component.h"

namespace content {

// What a race scene knows of its own track, on the object named "Pista": the road's centre
// line, where the race starts and ends along it and, on a circuit, the computer cars' route.
class TrackInfo : public engine::Component {
  public:
    TrackInfo(RaceSceneKind kind, std::shared_ptr<const RoadSpline> road, float start_distance,
              float finish_distance, WaypointRoute route = {})
        : kind_(kind),
          road_(std::move(road)),
          start_distance_(start_distance),
          finish_distance_(finish_distance),
          route_(std::move(route)) {}

    RaceSceneKind Kind() const { return kind_; }
    const RoadSpline& Road() const { return *road_; }
    // Where the player's car starts, metres along the road.
    float StartDistance() const { return start_distance_; }
    // A stage's finish volume, or a circuit's start and finish line.
    float FinishDistance() const { return finish_distance_; }
    const WaypointRoute& Route() const { return route_; }
    // The race scripts are attached to the scene.
    bool Wired() const { return wired_; }
    void SetWired(bool wired) { wired_ = wired; }

  private:
    RaceSceneKind kind_;
    std::shared_ptr<const RoadSpline> road_;
    float start_distance_;
    float finish_distance_;
    WaypointRoute route_;
    bool wired_ = false;
};

}  // namespace content
