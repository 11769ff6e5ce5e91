#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class Text;
}

namespace rally {

// The language screen's captions. The language names stay in their own language, so a player
// who cannot read the current one still finds theirs. The screen calls EstablecerTexto again
// after each change of language, so its return button reads in the new one at once.
class TextoEscenaIdiomas : public engine::SceneScript {
  public:
    static constexpr const char* kTextoSpanish = "Spanish";
    static constexpr const char* kTextoEnglish = "English";

    engine::Text* texto_boton_menu_principal = nullptr;
    engine::Text* texto_boton_spanish = nullptr;
    engine::Text* texto_boton_english = nullptr;

    void OnBegin() override;
    void EstablecerTexto();
};

}  // namespace rally
