/*
 * Copies the race scene's captions out of TextoJuego when the scene begins. The widgets hold
 * copies, so a later change of language shows only after EstablecerTexto runs again.
 */
#include "game/texts/TextoEscenaJuego.h"

#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void TextoEscenaJuego::OnBegin() {
    EstablecerTexto();
}

void TextoEscenaJuego::EstablecerTexto() {
    EscribirTexto(texto_boton_abandonar, TextoJuego::boton_abandonar);
    EscribirTexto(texto_boton_continuar, TextoJuego::boton_continuar);
    EscribirTexto(texto_sensibilidad_control, TextoJuego::control);
    EscribirTexto(texto_sensibilidad_frenos, TextoJuego::frenos);
    EscribirTexto(titulo_listado_tiempos_ia, TextoJuego::tiempos_pilotos_etapa);
}

}  // namespace rally
