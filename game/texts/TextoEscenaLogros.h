#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class Text;
}

namespace rally {

// The statistics screen's caption: championships won in the selected category.
class TextoEscenaLogros : public engine::SceneScript {
  public:
    engine::Text* texto_campeonatos_ganados = nullptr;

    void OnBegin() override;
    void EstablecerTexto();
};

}  // namespace rally
