#pragma once

#include "engine/core/SceneScript.h"
#include "engine/core/TimedSequence.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace rally {

// A text that appears in a large font a moment after its object is shown and shrinks to its
// designed size, with a sound when it appears and another when it lands. Every activation
// replays it.
class HUDEfectoZoomTexto : public engine::SceneScript {
  public:
    engine::Text* texto = nullptr;
    int size_texto_definitivo = 0;
    // Font-size points per second.
    float smooth = 120.0f;
    float retardo = 0.0f;
    int multiplicador_inicial = 2;
    // Optional.
    engine::AudioSource* sonido_efecto_impacto_final = nullptr;
    engine::AudioSource* sonido_efecto_desplazamiento = nullptr;
    bool iniciar_progresion = false;
    float aux = 0.0f;

    void OnCreate() override;
    void OnActivate() override;
    void Tick() override;

  private:
    engine::TimedSequence Aparecer();
};

}  // namespace rally
