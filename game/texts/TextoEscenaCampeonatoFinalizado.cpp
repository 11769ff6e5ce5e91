/*
 * Writes the summary's captions from the current language and the selected category when the scene
 * begins.
 */
#include "game/texts/TextoEscenaCampeonatoFinalizado.h"

#include "game/state/VariablesGlobales.h"
#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void TextoEscenaCampeonatoFinalizado::OnBegin() {
    EstablecerTexto();
}

void TextoEscenaCampeonatoFinalizado::EstablecerTexto() {
    // With A2 selected, the English title reads "Championship finished A2".
    EscribirTexto(texto_titulo_campeonato_finalizado,
                  ConCategoria(TextoJuego::titulo_campeonato_finalizado,
                               VariablesGlobales::categoria_seleccionada));
    EscribirTexto(texto_titulo_puntuaciones, TextoJuego::puntuacion);
    // Both verdicts are written whatever the result, so this code needs no standings.
    EscribirTexto(texto_info_campeonato_ganado, TextoJuego::info_campeonato_ganado);
    EscribirTexto(texto_info_campeonato_perdido, TextoJuego::info_campeonato_perdido);
}

}  // namespace rally
