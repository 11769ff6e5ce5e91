#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// The player's driving controller, on the car tagged "Player". Only the members that the race
// scripts read and write are here; the driving itself comes with the player's car.
class ControlCochePlayer : public engine::SceneScript {
  public:
    // Set by race setup before the race starts.
    int engine_torque = 0;
    int divisor_drag = 0;
    // Speed of the car's body, m/s.
    float velocidad_rigidbody = 0.0f;
    // Current gear, 0 to 5.
    int marcha_actual = 0;

    float GetVelocidadRigidbody() const { return velocidad_rigidbody; }
    int GetMarchaActual() const { return marcha_actual; }
};

}  // namespace rally
