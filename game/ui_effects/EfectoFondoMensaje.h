#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace rally {

// A message's background bar that grows sideways from nothing to its designed width a moment
// after the message is shown, with a sound as it sets off and another as it lands.
class EfectoFondoMensaje : public engine::SceneScript {
  public:
    // Set in the scene.
    engine::Image* fondo = nullptr;
    // Width units per second, and seconds from the activation to the start of the growth.
    float smooth = 1000.0f;
    float retardo = 0.0f;
    // Optional.
    engine::AudioSource* sonido_efecto_impacto_final = nullptr;
    engine::AudioSource* sonido_efecto_desplazamiento = nullptr;

    // The bar's designed width, read at creation.
    float ancho_original = 0.0f;
    // Width reached while growing.
    float aux = 0.0f;
    engine::Vec2 vector_aux{0.0f};
    bool aparecer = false;

    void OnCreate() override;
    void OnActivate() override;
    void Tick() override;

  private:
    engine::TimedSequence Aparecer();
    void SetAncho(float ancho);
};

}  // namespace rally
