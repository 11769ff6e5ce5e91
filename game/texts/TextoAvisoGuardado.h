#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class Text;
}

namespace rally {

// The main menu's line that tells the player this run's progress is not being saved: a silent
// loss is worse than a message. The line's object is shown only then, with the wording of the
// current language; the menu sets it up each time it opens, and shows it as soon as saving stops
// while the menu is open (a browser can refuse a write at any moment).
class TextoAvisoGuardado : public engine::SceneScript {
  public:
    engine::Text* texto_aviso = nullptr;

    void OnBegin() override;
    void Tick() override;

  private:
    void Mostrar(bool mostrar);

    bool mostrado_ = false;
};

}  // namespace rally
