/*
 * Writes the language screen's captions, of which only the return button's comes from TextoJuego
 * and changes with the language.
 */
#include "game/texts/TextoEscenaIdiomas.h"

#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void TextoEscenaIdiomas::OnBegin() {
    EstablecerTexto();
}

void TextoEscenaIdiomas::EstablecerTexto() {
    EscribirTexto(texto_boton_menu_principal, TextoJuego::boton_menu_principal);
    EscribirTexto(texto_boton_spanish, kTextoSpanish);
    EscribirTexto(texto_boton_english, kTextoEnglish);
}

}  // namespace rally
