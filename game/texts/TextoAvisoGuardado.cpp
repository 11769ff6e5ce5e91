/*
 * Writes the warning before its object is shown, and does nothing in a scene without the line.
 */
#include "game/texts/TextoAvisoGuardado.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void TextoAvisoGuardado::OnBegin() {
    if (texto_aviso == nullptr) {
        return;
    }
    const bool mostrar = VariablesGlobales::GetProgresoNoSeGuarda();
    if (mostrar) {
        texto_aviso->SetText(TextoJuego::aviso_progreso_no_guardado);
    }
    // Called in both cases, so a line the scene left visible is hidden when progress is saved.
    texto_aviso->Object().SetActive(mostrar);
}

}  // namespace rally
