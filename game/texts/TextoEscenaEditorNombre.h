#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// The driver name screen's binder. Its captions are the top bar's and the player's own name, so
// it writes nothing; it is there so that every screen carries its binder.
class TextoEscenaEditorNombre : public engine::SceneScript {
  public:
    void OnBegin() override {}
};

}  // namespace rally
