#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace rally {

// An icon that appears oversized and shrinks to its designed width, landing with a sound (the
// stars of the rally-cross result). It starts hidden; the caller shows it and then calls
// IniciarParametrosProgresion.
class HUDEfectoZoomIcono : public engine::SceneScript {
  public:
    engine::Image* icono = nullptr;
    float size_icono_definitiva = 0.0f;
    // Size units per second.
    float smooth = 400.0f;
    float multiplicador_inicial = 3.0f;
    // Optional.
    engine::AudioSource* sonido_efecto_impacto = nullptr;
    bool iniciar_progresion = false;
    float aux = 0.0f;

    void OnCreate() override;
    void Tick() override;
    void IniciarParametrosProgresion();

  private:
    void PonerTamano(float lado);
};

}  // namespace rally
