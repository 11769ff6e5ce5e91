#pragma once

#include <string>

#include "engine/core/SceneScript.h"

namespace engine {
class Text;
}

namespace rally {

// The driver-name field: the large display follows the name being edited, and the end of an edit
// stores the name at once (cut to ten characters), so leaving by the back button keeps it.
class LogicaTextfieldIntroducirNombre : public engine::SceneScript {
  public:
    static constexpr int kLongitudMaxima = 10;

    std::string texto_textfield;
    // Set in the scene: the text the player types into, and the large display of the name.
    engine::Text* input_text = nullptr;
    engine::Text* nombre_piloto_grande = nullptr;

    void OnCreate() override;
    void Tick() override;

    const std::string& GetTextoTextfield() const { return texto_textfield; }
    // Bound to the field's end of editing.
    void FinalizarEdicionNombre();

    // The first `caracteres` characters (not bytes) of a UTF-8 text.
    static std::string Recortar(const std::string& texto, int caracteres);
};

}  // namespace rally
