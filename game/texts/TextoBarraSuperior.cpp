/*
 * Fills the top bar's two captions in the current language: OnBegin keeps the scene, then
 * EstablecerTexto looks up its title by name and writes both.
 */
#include "game/texts/TextoBarraSuperior.h"

#include "engine/core/Scene.h"
#include "game/names/Nombres.h"
#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void TextoBarraSuperior::OnBegin() {
    escena = &GetScene();
    EstablecerTexto();
}

void TextoBarraSuperior::EstablecerTexto() {
    // With no scene, or a name without a title, an empty text is written, which clears whatever
    // the widget held.
    EscribirTexto(texto_titulo_barra_superior,
                  escena != nullptr ? TituloDeEscena(escena->Name()) : std::string_view{});
    EscribirTexto(texto_boton_atras, TextoJuego::boton_atras);
}

// The view refers to TextoJuego's own caption, so use it before the language changes.
std::string_view TextoBarraSuperior::TituloDeEscena(std::string_view nombre_escena) {
    if (nombre_escena == nombres::kEscenaNombre) {
        return TextoJuego::titulo_editor_nombre;
    }
    if (nombre_escena == nombres::kEscenaSeleccionCoche) {
        return TextoJuego::titulo_seleccion_coche;
    }
    if (nombre_escena == nombres::kEscenaClasificacion) {
        return TextoJuego::titulo_clasificacion;
    }
    if (nombre_escena == nombres::kEscenaSeleccionRallyCross) {
        return TextoJuego::titulo_seleccion_rally_cross;
    }
    if (nombre_escena == nombres::kEscenaResultadoEtapa ||
        nombre_escena == nombres::kEscenaResultadoRallyCross) {
        return TextoJuego::titulo_resumen_carrera;
    }
    return {};
}

}  // namespace rally
