/*
 * Handles the top bar's back button: a press plays the click, works out the destination from the
 * scene's name, the championship state and the game mode, and starts loading it.
 */
#include "game/menus/LogicaBarraSuperiorMenus.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/menus/SonidosMenus.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"

namespace rally {

void LogicaBarraSuperiorMenus::OnCreate() {
    escena = &GetScene();
    sonido_boton = SonidosMenus::Buscar(GetScene(), nombres::kSonidoPulsacion);
}

void LogicaBarraSuperiorMenus::CodigoBotonMenuPrincipal() {
    Herramientas::ActivarSonido(sonido_boton);
    // The scene is null until OnCreate has run; an empty name then stands in for it.
    const std::string_view nombre = escena != nullptr ? escena->Name() : std::string_view{};
    const char* destino = DestinoAtras(nombre, VariablesGlobales::GetEstadoCampeonato(),
                                       VariablesGlobales::modo_juego);
    StartSequence(Herramientas::CargarEscena(destino, SonidosMenus::Duracion(sonido_boton)));
}

// Depends on its arguments alone. A stage result leads to the final championship screen only once
// the championship is completed; before that it falls through to the main menu, as car selection
// does outside rally_cross.
const char* LogicaBarraSuperiorMenus::DestinoAtras(std::string_view nombre_escena,
                                                   int estado_campeonato, ModoJuego modo) {
    if (nombre_escena == nombres::kEscenaResultadoEtapa &&
        estado_campeonato == VariablesGlobales::kCampeonatoCompletado) {
        return nombres::kEscenaCampeonatoFinalizado;
    }
    if (nombre_escena == nombres::kEscenaCampeonatoFinalizado) {
        return nombres::kEscenaClasificacion;
    }
    if (nombre_escena == nombres::kEscenaSeleccionCoche && modo == ModoJuego::rally_cross) {
        return nombres::kEscenaSeleccionRallyCross;
    }
    return nombres::kEscenaMenuPrincipal;
}

}  // namespace rally
