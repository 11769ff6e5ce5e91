#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class Text;
}

namespace rally {

// The main menu's line that tells the player this run's progress is not being saved: a silent
// loss is worse than a message. The line's object is shown only then, with the wording of the
// current language; the menu sets it up each time it opens.
class TextoAvisoGuardado : public engine::SceneScript {
  public:
    engine::Text* texto_aviso = nullptr;

    void OnBegin() override;
};

}  // namespace rally
