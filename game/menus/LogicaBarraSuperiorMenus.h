#pragma once

#include <string_view>

#include "engine/core/SceneScript.h"
#include "game/state/Enumeraciones.h"

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

namespace rally {

// The top bar's back button: where it leads depends on the screen it sits in.
class LogicaBarraSuperiorMenus : public engine::SceneScript {
  public:
    // The active scene, taken when the bar is created: before the first frame, so even a press
    // in the screen's first frame knows where it leads.
    const engine::Scene* escena = nullptr;
    engine::AudioSource* sonido_boton = nullptr;

    void OnCreate() override;
    // Click sound, then the screen behind this one once the click has been heard.
    void CodigoBotonMenuPrincipal();

    // The screen behind `nombre_escena`, for a championship in state `estado_campeonato`.
    static const char* DestinoAtras(std::string_view nombre_escena, int estado_campeonato,
                                    ModoJuego modo);
};

}  // namespace rally
