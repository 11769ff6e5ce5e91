/*
 * Looks the scene's name up in the list of stage scenes and stores the resulting mode, which
 * ConfiguradorPartida reads. The match is exact, so a stage missing from the list runs as
 * rally-cross.
 */
#include "game/setup/GestionadorModosJuego.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/state/VariablesGlobales.h"

namespace rally {

void GestionadorModosJuego::OnCreate() {
    escena = GetScene().Name();
    VariablesGlobales::modo_juego = ModoDeEscena(escena);
}

ModoJuego GestionadorModosJuego::ModoDeEscena(std::string_view nombre_escena) {
    const auto& etapas = VariablesGlobales::array_nombres_escenas;
    const bool es_etapa = std::find(etapas.begin(), etapas.end(), nombre_escena) != etapas.end();
    return es_etapa ? ModoJuego::campeonato : ModoJuego::rally_cross;
}

}  // namespace rally
