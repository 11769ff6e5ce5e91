#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class UiRect;
}

namespace rally {

// An image that keeps spinning and/or pulsing in scale (wheels, badges of the menus).
class EfectosImagenUI : public engine::SceneScript {
  public:
    // Its own placement, taken at OnBegin.
    engine::UiRect* rect = nullptr;
    // Degrees per second.
    float velocidad_giro = 90.0f;
    // Radians per second.
    float velocidad_escala = 2.0f;
    float rango_escala = 0.1f;
    // Clockwise wins when both are set.
    bool giro_derecha = false;
    bool giro_izquierda = false;
    bool escalar_activado = false;
    float escala_inicial = 1.0f;

    void OnBegin() override;
    void Tick() override;
};

}  // namespace rally
