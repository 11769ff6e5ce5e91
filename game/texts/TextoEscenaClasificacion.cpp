/*
 * Writes the two captions of the standings screen from the current language when the scene begins.
 */
#include "game/texts/TextoEscenaClasificacion.h"

#include "game/state/VariablesGlobales.h"
#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void TextoEscenaClasificacion::OnBegin() {
    EstablecerTexto();
}

void TextoEscenaClasificacion::EstablecerTexto() {
    // Borrows the wording of the main menu's button, so a change to that text changes this title
    // too.
    EscribirTexto(texto_titulo_tabla,
                  ConCategoria(TextoJuego::boton_clasificacion_campeonato_de_rally,
                               VariablesGlobales::categoria_seleccionada));
    EscribirTexto(texto_nombre_tabla, TextoJuego::nombre);
}

}  // namespace rally
