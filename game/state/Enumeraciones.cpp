/*
 * Turns a category into fixed text through a switch that has a case for each enumerator.
 */
#include "game/state/Enumeraciones.h"

namespace rally {

const char* TextoCategoria(Categoria categoria) {
    switch (categoria) {
        case Categoria::A1:
            return "A1";
        case Categoria::A2:
            return "A2";
        case Categoria::A3:
            return "A3";
    }
    // Reached only by a value cast from outside the enumeration, such as 7.
    return "A?";
}

}  // namespace rally
