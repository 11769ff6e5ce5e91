#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class SceneObject;
}

namespace rally {

// Turns its object steadily about the vertical line through `pivot` (a rotor, a windmill's
// sails), `velocidad_rotacion` degrees per second of game time.
class RotorPivot : public engine::SceneScript {
  public:
    engine::SceneObject* pivot = nullptr;
    float velocidad_rotacion = 0.0f;

    void Tick() override;
};

}  // namespace rally
