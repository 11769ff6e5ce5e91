/*
 * Keeps texto_textfield as the link between the typed text, the large display and stored name 0:
 * loaded at creation, shown when the display differs, replaced and stored when an edit ends.
 */
#include "game/menus/LogicaTextfieldIntroducirNombre.h"

#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/state/VariablesGlobales.h"

namespace rally {

std::string LogicaTextfieldIntroducirNombre::Recortar(const std::string& texto, int caracteres) {
    // Counting decoded characters keeps a cut from splitting a multi-byte letter: ten "ñ" are 20
    // bytes but pass a limit of 10 whole.
    const std::u32string letras = engine::DecodeUtf8(texto);
    if (static_cast<int>(letras.size()) <= caracteres) {
        return texto;
    }
    return engine::EncodeUtf8(
        std::u32string_view(letras).substr(0, static_cast<size_t>(caracteres)));
}

void LogicaTextfieldIntroducirNombre::OnCreate() {
    texto_textfield = VariablesGlobales::GetNombresPilotos(0);
    if (nombre_piloto_grande != nullptr) {
        nombre_piloto_grande->SetText(texto_textfield);
    }
}

void LogicaTextfieldIntroducirNombre::Tick() {
    if (nombre_piloto_grande != nullptr && nombre_piloto_grande->GetText() != texto_textfield) {
        nombre_piloto_grande->SetText(texto_textfield);
    }
}

void LogicaTextfieldIntroducirNombre::FinalizarEdicionNombre() {
    // Without an input field the name is stored as an empty text.
    const std::string escrito = input_text != nullptr ? input_text->GetText() : std::string();
    texto_textfield = Recortar(escrito, kLongitudMaxima);
    VariablesGlobales::SetNombresPilotos(texto_textfield, 0);
}

}  // namespace rally
