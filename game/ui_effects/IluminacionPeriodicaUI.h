#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace rally {

// An image and/or a text whose opacity pulses in a sine wave about the opacity it was made
// with: the preload screen's glow on the stage about to be driven. Enabling and disabling the
// script chooses which one pulses.
class IluminacionPeriodicaUI : public engine::SceneScript {
  public:
    // Radians per second.
    float velocidad = 4.0f;
    float rango = 0.5f;
    float intensidad_inicial = 1.0f;
    // Both optional.
    engine::Image* icono = nullptr;
    engine::Text* texto = nullptr;
    float aux = 0.0f;

    void OnCreate() override;
    void Tick() override;
};

}  // namespace rally
