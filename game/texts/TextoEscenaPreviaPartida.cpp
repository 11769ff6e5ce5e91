/*
 * Writes the continue button's caption when the scene begins, skipping a missing widget.
 */
#include "game/texts/TextoEscenaPreviaPartida.h"

#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void TextoEscenaPreviaPartida::OnBegin() {
    EscribirTexto(texto_boton_continuar, TextoJuego::boton_continuar);
}

}  // namespace rally
