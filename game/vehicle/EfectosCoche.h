#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// Surface effects and drift detection of the player's car. Only the member that the race logic
// reads is here; the detection itself comes with the player's car.
class EfectosCoche : public engine::SceneScript {
  public:
    // The car drifts above the speed at which drifting scores.
    bool derrapando_velocidad_minima_puntuable = false;

    bool GetDerrapandoVelocidadMinimaPuntuable() const {
        return derrapando_velocidad_minima_puntuable;
    }
};

}  // namespace rally
