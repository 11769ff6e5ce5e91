/*
 * Writes the main menu's captions from the current language, the selected category and the state
 * of its season. The selection is read afresh on each call, so a change of category shows only
 * once EstablecerTexto runs again.
 */
#include "game/texts/TextoEscenaMenuPrincipal.h"

#include "game/state/VariablesGlobales.h"
#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void TextoEscenaMenuPrincipal::OnBegin() {
    EstablecerTexto();
}

void TextoEscenaMenuPrincipal::EstablecerTexto() {
    const Categoria categoria = VariablesGlobales::categoria_seleccionada;
    const int estado = VariablesGlobales::GetEstadoCampeonato();
    // A finished season offers a new championship, without the category; one in progress offers to
    // continue, with it. Other states match neither branch.
    if (estado == VariablesGlobales::kCampeonatoCompletado) {
        EscribirTexto(texto_boton_continuar_mundial, TextoJuego::boton_nuevo_campeonato_de_rally);
    } else if (estado == VariablesGlobales::kCampeonatoEnCurso) {
        EscribirTexto(texto_boton_continuar_mundial,
                      ConCategoria(TextoJuego::boton_continuar_campeonato_de_rally, categoria));
    }
    EscribirTexto(texto_boton_clasificacion_mundial,
                  ConCategoria(TextoJuego::boton_clasificacion_campeonato_de_rally, categoria));
    EscribirTexto(texto_cargando, TextoJuego::cargando);
    EscribirTexto(texto_boton_categorias, TextoJuego::categoria);
    EscribirTexto(texto_titulo_categoria_A3, ConCategoria(TextoJuego::categoria, Categoria::A3));
    EscribirTexto(texto_titulo_categoria_A2, ConCategoria(TextoJuego::categoria, Categoria::A2));
    EscribirTexto(texto_titulo_categoria_A1, ConCategoria(TextoJuego::categoria, Categoria::A1));
    // The note names the category to win, not the one it unlocks: A2's reads "Unlocked by winning
    // a championship in A3", and A1's names A2.
    EscribirTexto(texto_desbloqueo_categoria_A2,
                  ConCategoria(TextoJuego::mensaje_desbloqueo_categoria, Categoria::A3));
    EscribirTexto(texto_desbloqueo_categoria_A1,
                  ConCategoria(TextoJuego::mensaje_desbloqueo_categoria, Categoria::A2));
}

}  // namespace rally
