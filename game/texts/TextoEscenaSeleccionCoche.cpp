/*
 * Writes car selection's fixed captions when the scene begins, and the category message on
 * request.
 */
#include "game/texts/TextoEscenaSeleccionCoche.h"

#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void TextoEscenaSeleccionCoche::OnBegin() {
    EstablecerTexto();
}

void TextoEscenaSeleccionCoche::EstablecerTexto() {
    EscribirTexto(texto_potencia, TextoJuego::potencia);
    EscribirTexto(texto_peso, TextoJuego::peso);
    EscribirTexto(texto_categoria, TextoJuego::categoria);
    EscribirTexto(texto_boton_continuar, TextoJuego::boton_continuar);
    EscribirTexto(texto_comprar, TextoJuego::comprar);
    // This widget takes the upgrade wording, "UPGRADE" in English; "BUY" goes to texto_comprar
    // above.
    EscribirTexto(texto_boton_comprar, TextoJuego::boton_comprar_mejora);
    EscribirTexto(texto_boton_cancelar, TextoJuego::boton_cancelar);
}

// EstablecerTexto does not write this message, so after a change of language it keeps the old
// wording until this is called again.
void TextoEscenaSeleccionCoche::EstablecerMensajeCategoria(Categoria c) {
    EscribirTexto(texto_mensaje_categoria, ConCategoria(TextoJuego::mensaje_categoria, c));
}

}  // namespace rally
