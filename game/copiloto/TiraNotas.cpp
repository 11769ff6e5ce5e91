/*
 * Fills the strip's boxes in the order of the notes handed in: box i shows note i, and the
 * remaining boxes, or all of them when the strip is off, are hidden.
 */
#include "game/copiloto/TiraNotas.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/copiloto/FraseCopiloto.h"

namespace rally {

void TiraNotas::Mostrar(const std::vector<const NotaCopiloto*>& notas) {
    mostradas_ = 0;
    for (std::size_t i = 0; i < casillas.size(); ++i) {
        const bool ver = activa && i < notas.size();
        if (casillas[i] != nullptr) {
            casillas[i]->SetActive(ver);
        }
        if (!ver) {
            continue;
        }
        // Counted even where the box, icon or line is null.
        ++mostradas_;
        if (i < iconos.size() && iconos[i] != nullptr) {
            iconos[i]->SetText(FraseCopiloto::Icono(*notas[i]));
        }
        if (i < detalles.size() && detalles[i] != nullptr) {
            detalles[i]->SetText(FraseCopiloto::Detalle(*notas[i]));
        }
    }
}

}  // namespace rally
