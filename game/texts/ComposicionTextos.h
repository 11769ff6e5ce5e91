#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Text.h"
#include "game/state/Enumeraciones.h"

namespace rally {

// What every binder does with a caption: a widget the scene did not provide is skipped.
inline void EscribirTexto(engine::Text* texto, std::string_view valor) {
    if (texto != nullptr) {
        texto->SetText(std::string(valor));
    }
}

// A caption followed by a space and the category's name: "Continue rally championship A2".
inline std::string ConCategoria(std::string_view texto, Categoria categoria) {
    std::string compuesto(texto);
    compuesto += ' ';
    compuesto += TextoCategoria(categoria);
    return compuesto;
}

}  // namespace rally
