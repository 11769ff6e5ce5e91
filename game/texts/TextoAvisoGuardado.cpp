/*
 * Shows or hides the unsaved-progress line from VariablesGlobales' flag: OnBegin sets it either
 * way, while Tick can only turn it on.
 */
#include "game/texts/TextoAvisoGuardado.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void TextoAvisoGuardado::OnBegin() {
    if (texto_aviso == nullptr) {
        return;
    }
    Mostrar(VariablesGlobales::GetProgresoNoSeGuarda());
}

void TextoAvisoGuardado::Tick() {
    // mostrado_ keeps the log line from repeating on every tick.
    if (texto_aviso != nullptr && !mostrado_ && VariablesGlobales::GetProgresoNoSeGuarda()) {
        Mostrar(true);
    }
}

// Dereferences texto_aviso, so callers check it first.
void TextoAvisoGuardado::Mostrar(bool mostrar) {
    mostrado_ = mostrar;
    if (mostrar) {
        texto_aviso->SetText(TextoJuego::aviso_progreso_no_guardado);
        engine::Log::Info("main menu: \"" + TextoJuego::aviso_progreso_no_guardado + "\" shown");
    }
    texto_aviso->Object().SetActive(mostrar);
}

}  // namespace rally
