#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class Text;
}

namespace rally {

// The preload screen's one caption: its continue button.
class TextoEscenaPreviaPartida : public engine::SceneScript {
  public:
    engine::Text* texto_boton_continuar = nullptr;

    void OnBegin() override;
};

}  // namespace rally
