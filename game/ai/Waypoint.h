#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace rally {

// One point of the route that the computer cars follow round a circuit. Each names its
// successor (the last names the first); when the scene loads it turns to face the successor,
// keeping its x axis level so that the lanes to its left and right stay on the road, and drops
// onto the road below it.
class Waypoint : public engine::SceneScript {
  public:
    static constexpr float kAlturaRayoSuelo = 200.0f;
    static constexpr float kLongitudRayoSuelo = 1000.0f;

    // Set in the scene.
    Waypoint* next = nullptr;
    bool waypoint_punto_frenada = false;

    void OnCreate() override;

    bool GetWaypointPuntoFrenada() const { return waypoint_punto_frenada; }
    Waypoint* ActivarSiguienteWaypoint() const { return next; }
    // Turns the forward axis towards the successor, world up as up.
    void AlinearWaypoint();
    // Puts the waypoint on the road surface straight below it; anything else below (terrain
    // beside the road, a wall, nothing) leaves it where it is.
    void AjustarASuelo();

  private:
    engine::Vec3 aux{0.0f};
};

}  // namespace rally
