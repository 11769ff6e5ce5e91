#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace rally {

// The player's credits in the top bar. Screens that change them call ActualizarHUDCreditos,
// which also rings the cash register; opening a screen shows them silently.
class HUDDineroBarraSuperior : public engine::SceneScript {
  public:
    engine::Text* texto_creditos = nullptr;
    engine::Color color_normal{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color color_numeros_rojos{0.9f, 0.15f, 0.1f, 1.0f};
    // Optional.
    engine::AudioSource* sonido_cajero = nullptr;

    void OnCreate() override;
    void ActualizarHUDCreditos();

  private:
    void MostrarCreditos();
};

}  // namespace rally
