#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace rally {

// The language screen's button that withdraws the player's privacy consent: the answer is
// forgotten, so the consent form shows again at the next start of the game. Its caption follows
// the language chosen on that screen.
class RetirarConsentimiento : public engine::SceneScript {
  public:
    // Found by the object name "SonidoPulsacion".
    engine::AudioSource* sonido_boton = nullptr;
    // Set in the scene: the button's caption.
    engine::Text* texto_boton = nullptr;

    void OnBegin() override;
    void Tick() override;
    void BotonRetirarConsentimiento();
};

}  // namespace rally
