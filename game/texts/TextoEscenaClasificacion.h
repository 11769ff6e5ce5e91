#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class Text;
}

namespace rally {

// The standings' captions: the table's title for the selected category and the name heading.
class TextoEscenaClasificacion : public engine::SceneScript {
  public:
    engine::Text* texto_titulo_tabla = nullptr;
    engine::Text* texto_nombre_tabla = nullptr;

    void OnBegin() override;
    void EstablecerTexto();
};

}  // namespace rally
