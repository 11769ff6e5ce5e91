/*
 * Writes the statistics caption with the category selected at that moment, such as "Championships
 * won A2"; the count is not part of it.
 */
#include "game/texts/TextoEscenaLogros.h"

#include "game/state/VariablesGlobales.h"
#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void TextoEscenaLogros::OnBegin() {
    EstablecerTexto();
}

void TextoEscenaLogros::EstablecerTexto() {
    EscribirTexto(
        texto_campeonatos_ganados,
        ConCategoria(TextoJuego::campeonatos_ganados, VariablesGlobales::categoria_seleccionada));
}

}  // namespace rally
