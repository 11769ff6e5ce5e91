#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class Text;
}

namespace rally {

// The main menu's captions: the championship buttons follow the selected category and its season,
// the category panel its titles and lock notes. The menu calls EstablecerTexto again after a
// category change.
class TextoEscenaMenuPrincipal : public engine::SceneScript {
  public:
    engine::Text* texto_boton_continuar_mundial = nullptr;
    engine::Text* texto_boton_clasificacion_mundial = nullptr;
    engine::Text* texto_cargando = nullptr;
    engine::Text* texto_boton_categorias = nullptr;
    engine::Text* texto_titulo_categoria_A3 = nullptr;
    engine::Text* texto_titulo_categoria_A2 = nullptr;
    engine::Text* texto_titulo_categoria_A1 = nullptr;
    engine::Text* texto_desbloqueo_categoria_A2 = nullptr;
    engine::Text* texto_desbloqueo_categoria_A1 = nullptr;

    void OnBegin() override;
    // A new season (state 0) leaves the championship button as it was.
    void EstablecerTexto();
};

}  // namespace rally
