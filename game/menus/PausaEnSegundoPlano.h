#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class Button;
}

namespace rally {

// A race sent to the background (the tab hidden, the window minimised) is paused as the player
// would pause it, with the pause button, so the pause menu is open when the player comes back.
// Only while that button can be pressed: before the race, after it or while paused, nothing.
class PausaEnSegundoPlano : public engine::SceneScript {
  public:
    // Set in the scene: the race's pause button.
    engine::Button* boton_pausa = nullptr;

    void OnBegin() override;
    void Tick() override;

  private:
    int veces_vistas_ = 0;
};

}  // namespace rally
