/*
 * Keeps three things in step on the language screen: the saved choice, the language of TextoJuego
 * and the frame around the chosen button. Opening the screen restores them from the saved value,
 * and both language buttons go through SeleccionarIdioma. Leaving marks the language as confirmed
 * and loads the main menu.
 */
#include "game/menus/LogicaEscenaIdioma.h"

#include "engine/core/SceneObject.h"
#include "game/menus/SonidosMenus.h"
#include "game/names/Nombres.h"
#include "game/results/ResultadosComunes.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoEscenaIdiomas.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void LogicaEscenaIdioma::OnBegin() {
    sonido_boton = SonidosMenus::Buscar(Object().GetScene(), nombres::kSonidoPulsacion);
    const int guardado = VariablesGlobales::GetIdiomaSeleccionadoGuardado();
    // Any other saved value leaves the frames and the current language as they are.
    if (guardado == kEspanol || guardado == kIngles) {
        MostrarMarco(guardado);
        TextoJuego::EstablecerIdioma(guardado);
        // The binder may have written its captions before this, in the language of the moment.
        RotularEscena();
    }
}

void LogicaEscenaIdioma::BotonSeleccionIdiomaES() {
    Herramientas::ActivarSonido(sonido_boton);
    SeleccionarIdioma(kEspanol);
}

void LogicaEscenaIdioma::BotonSeleccionIdiomaEN() {
    Herramientas::ActivarSonido(sonido_boton);
    SeleccionarIdioma(kIngles);
}

void LogicaEscenaIdioma::BotonMenuPrincipal() {
    // Recorded on every exit, even if neither language button was pressed.
    VariablesGlobales::SetIdiomaEstablecido();
    Herramientas::ActivarSonido(sonido_boton);
    StartSequence(Herramientas::CargarEscena(nombres::kEscenaMenuPrincipal,
                                             SonidosMenus::Duracion(sonido_boton)));
}

void LogicaEscenaIdioma::SeleccionarIdioma(int idioma) {
    VariablesGlobales::SetIdiomaSeleccionadoGuardado(idioma);
    // The language has to change before RotularEscena, or the captions would be rewritten in the
    // old one.
    TextoJuego::EstablecerIdioma(idioma);
    RotularEscena();
    MostrarMarco(idioma);
}

void LogicaEscenaIdioma::RotularEscena() {
    if (script_texto_escena_idiomas != nullptr) {
        script_texto_escena_idiomas->EstablecerTexto();
    }
}

void LogicaEscenaIdioma::MostrarMarco(int idioma) {
    for (int i = 0; i < static_cast<int>(array_bordes_seleccion_idiomas.size()); ++i) {
        // Showing one frame hides the other: for idioma 1, frame 0 goes off and frame 1 on.
        Herramientas::Mostrar(array_bordes_seleccion_idiomas[static_cast<size_t>(i)], i == idioma);
    }
}

}  // namespace rally
