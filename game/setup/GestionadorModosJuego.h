#pragma once

#include <string>
#include <string_view>

#include "engine/core/SceneScript.h"
#include "game/state/Enumeraciones.h"

namespace rally {

// Sets the game mode from the race scene's own name when the scene is created, so that a stage
// always runs as a championship stage and a circuit always as rally-cross, whichever menu led
// there.
class GestionadorModosJuego : public engine::SceneScript {
  public:
    // The name of the scene this script was created in.
    std::string escena;

    void OnCreate() override;

    // A championship stage scene's name gives `campeonato`; any other name `rally_cross`.
    static ModoJuego ModoDeEscena(std::string_view nombre_escena);
};

}  // namespace rally
