#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class Text;
}

namespace rally {

// The championship summary's captions; the summary itself shows only one of the two verdicts.
class TextoEscenaCampeonatoFinalizado : public engine::SceneScript {
  public:
    engine::Text* texto_titulo_campeonato_finalizado = nullptr;
    engine::Text* texto_titulo_puntuaciones = nullptr;
    engine::Text* texto_info_campeonato_ganado = nullptr;
    engine::Text* texto_info_campeonato_perdido = nullptr;

    void OnBegin() override;
    void EstablecerTexto();
};

}  // namespace rally
