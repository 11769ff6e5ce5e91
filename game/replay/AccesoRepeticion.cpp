#include "game/replay/AccesoRepeticion.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/menus/SonidosMenus.h"
#include "game/replay/Repeticion.h"
#include "game/results/ResultadosComunes.h"
#include "game/shell/Herramientas.h"

namespace rally {

void AccesoRepeticion::OnBegin() {
    sonido_boton = SonidosMenus::Buscar(GetScene(), ResultadosComunes::kObjetoSonidoPulsacion);
    ResultadosComunes::Mostrar(boton, Repeticion::Disponible());
}

void AccesoRepeticion::BotonRepeticion() {
    if (!Repeticion::Disponible() || Herramientas::cargando_escena) {
        return;
    }
    Herramientas::ActivarSonido(sonido_boton);
    Repeticion::Abrir(GetScene().Name());
    StartSequence(
        Herramientas::CargarEscena(Repeticion::kEscena, SonidosMenus::Duracion(sonido_boton)));
}

}  // namespace rally
