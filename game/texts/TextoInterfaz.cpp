/*
 * Picks an entry's word by TextoJuego's current index; nonzero means English.
 */
#include "game/texts/TextoInterfaz.h"

#include "game/texts/TextoJuego.h"

namespace rally {

std::string TextoInterfaz::Texto(const Textos& textos) {
    return std::string(textos[TextoJuego::indice_idioma == 0 ? 0 : 1]);
}

}  // namespace rally
