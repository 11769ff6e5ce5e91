/*
 * Saves the driver's name from the text field's script and returns to the main menu, delaying the
 * change by the length of the click.
 */
#include "game/menus/LogicaEscenaIntroducirNombreSesion.h"

#include "engine/core/SceneObject.h"
#include "game/menus/LogicaTextfieldIntroducirNombre.h"
#include "game/menus/SonidosMenus.h"
#include "game/names/Nombres.h"
#include "game/results/ResultadosComunes.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"

namespace rally {

void LogicaEscenaIntroducirNombreSesion::OnCreate() {
    sonido_boton = SonidosMenus::Buscar(Object().GetScene(), nombres::kSonidoPulsacion);
}

void LogicaEscenaIntroducirNombreSesion::BotonGuardarNombre() {
    // Without a field script no name is stored, but the button still leaves the screen. The name
    // goes to index 0 before the load starts.
    if (script_introducir_nombre_sesion != nullptr) {
        VariablesGlobales::SetNombresPilotos(script_introducir_nombre_sesion->GetTextoTextfield(),
                                             0);
    }
    Herramientas::ActivarSonido(sonido_boton);
    StartSequence(Herramientas::CargarEscena(nombres::kEscenaMenuPrincipal,
                                             SonidosMenus::Duracion(sonido_boton)));
}

}  // namespace rally
