#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// The showroom's turntable: it keeps turning about its upright axis so the player sees the car
// on it from every side.
class GiroPlataformaExposicion : public engine::SceneScript {
  public:
    // Degrees per second.
    float velocidad_giro = 12.0f;

    void Tick() override;
};

}  // namespace rally
