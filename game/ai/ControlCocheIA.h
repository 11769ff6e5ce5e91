#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// The driver of a computer car. Only the members that race setup writes are here; the driving
// itself comes with the computer cars.
class ControlCocheIA : public engine::SceneScript {
  public:
    int engine_torque = 0;
    // Lane: 0 left, 1 centre, 2 right.
    int carril = 1;
    // Base divisor of the speed-dependent drag: the larger, the higher the top speed.
    float divisor_drag = 0.0f;

    void SetDivisorDrag(int d) { divisor_drag = static_cast<float>(d); }
};

}  // namespace rally
