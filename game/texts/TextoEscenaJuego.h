#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class Text;
}

namespace rally {

// The captions of every stage and circuit scene: the pause menu's buttons and settings and the
// title of the computer drivers' times in the race HUD.
class TextoEscenaJuego : public engine::SceneScript {
  public:
    engine::Text* texto_boton_abandonar = nullptr;
    engine::Text* texto_boton_continuar = nullptr;
    engine::Text* texto_sensibilidad_control = nullptr;
    engine::Text* texto_sensibilidad_frenos = nullptr;
    engine::Text* titulo_listado_tiempos_ia = nullptr;

    void OnBegin() override;
    void EstablecerTexto();
};

}  // namespace rally
