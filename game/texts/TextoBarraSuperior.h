#pragma once

#include <string_view>

#include "engine/core/SceneScript.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace rally {

// The top bar's captions: the title of the screen it sits in (by the scene's name; none for a
// screen without one) and the back button.
class TextoBarraSuperior : public engine::SceneScript {
  public:
    engine::Text* texto_titulo_barra_superior = nullptr;
    engine::Text* texto_boton_atras = nullptr;
    // The active scene, taken at OnBegin.
    const engine::Scene* escena = nullptr;

    void OnBegin() override;
    void EstablecerTexto();

    // The title of the screen called `nombre_escena`; empty for a screen without one.
    static std::string_view TituloDeEscena(std::string_view nombre_escena);
};

}  // namespace rally
