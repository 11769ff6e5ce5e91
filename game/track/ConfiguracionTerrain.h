#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// Sets the active terrain's drawing distances and quality when the scene begins, and stills its
// grass.
class ConfiguracionTerrain : public engine::SceneScript {
  public:
    float pixel_error = 5.0f;
    float distancia_detalles = 80.0f;
    float densidad_detalles = 1.0f;
    float base_map_distance = 1000.0f;

    void OnBegin() override;
};

}  // namespace rally
