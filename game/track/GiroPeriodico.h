#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// Swings its object to and fro about its vertical axis: `angulo_maximo` degrees either way, at
// `velocidad_rotacion` radians per second of game time, so it stands still while the game is
// paused.
class GiroPeriodico : public engine::SceneScript {
  public:
    float velocidad_rotacion = 0.0f;
    float angulo_maximo = 0.0f;

    void Tick() override;
};

}  // namespace rally
