#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class AudioSource;
}

namespace rally {

// The language screen's button that withdraws the player's privacy consent: the answer is
// forgotten, so the consent form shows again at the next start of the game.
class RetirarConsentimiento : public engine::SceneScript {
  public:
    engine::AudioSource* sonido_boton = nullptr;

    void OnBegin() override;
    void BotonRetirarConsentimiento();
};

}  // namespace rally
