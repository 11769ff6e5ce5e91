/*
 * Shows the replay button when a replay is available and, on a press, plays the click, opens the
 * replay and starts loading its scene.
 */
#include "game/replay/AccesoRepeticion.h"
#include "game/names/Nombres.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/menus/SonidosMenus.h"
#include "game/replay/Repeticion.h"
#include "game/shell/Herramientas.h"

namespace rally {

void AccesoRepeticion::OnBegin() {
    sonido_boton = SonidosMenus::Buscar(GetScene(), nombres::kSonidoPulsacion);
    Herramientas::Mostrar(boton, Repeticion::Disponible());
}

void AccesoRepeticion::BotonRepeticion() {
    // A second press while a scene is loading does nothing.
    if (!Repeticion::Disponible() || Herramientas::cargando_escena) {
        return;
    }
    Herramientas::ActivarSonido(sonido_boton);
    // Takes this scene's name while it is still the current one.
    Repeticion::Abrir(GetScene().Name());
    StartSequence(Herramientas::CargarEscena(nombres::kEscenaRepeticion,
                                             SonidosMenus::Duracion(sonido_boton)));
}

}  // namespace rally
