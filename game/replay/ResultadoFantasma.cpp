/*
 * Shows the split times of the run just raced and exports it as a ghost, both only if OnBegin
 * finds that the last recording belongs to this result.
 */
#include "game/replay/ResultadoFantasma.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/replay/FantasmasGuardados.h"
#include "game/replay/GrabadorCarrera.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"

namespace rally {

void ResultadoFantasma::OnBegin() {
    const CarreraGrabada& carrera = GrabadorCarrera::UltimaCarrera();
    // The times are compared exactly: a recording counts only if it is finished, has at least two
    // samples and carries the very time of this result.
    hay_carrera_ = carrera.terminada && carrera.fantasma.muestras >= 2 &&
                   carrera.fantasma.tiempo == VariablesGlobales::tiempo_rally;
    if (boton_exportar != nullptr) {
        boton_exportar->SetActive(hay_carrera_);
    }
    if (texto_parciales == nullptr || !hay_carrera_) {
        return;
    }
    std::string texto;
    for (std::size_t i = 0; i < carrera.fantasma.parciales.size(); ++i) {
        const float parcial = carrera.fantasma.parciales[i];
        // A split of 0 was not passed and is shown as the no-time text.
        texto += (i > 0 ? "    " : "") + TextoJuego::parcial + " " + std::to_string(i + 1) + "  " +
                 (parcial > 0.0f ? Herramientas::FormatearTiempo(parcial)
                                 : std::string(Herramientas::kTextoSinTiempo));
    }
    texto_parciales->SetText(texto);
}

void ResultadoFantasma::Exportar() {
    // Exportar can be called without the button, so the check is repeated here.
    if (!hay_carrera_) {
        return;
    }
    std::string problema;
    const auto ruta =
        FantasmasGuardados::Exportar(GrabadorCarrera::UltimaCarrera().fantasma, problema);
    if (!ruta) {
        engine::Log::Error(problema);
    } else {
        engine::Log::Info("ghost written to " + ruta->string());
    }
    if (texto_boton_exportar != nullptr) {
        // The caption becomes the file name alone, or a dash on failure.
        texto_boton_exportar->SetText(ruta ? ruta->filename().string() : "\u2014");
    }
}

}  // namespace rally
