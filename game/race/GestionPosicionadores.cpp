/*
 * Reads a car's checkpoints from the container at creation and switches on the next one at each
 * call, without touching the one before.
 */
#include "game/race/GestionPosicionadores.h"

#include "engine/core/SceneObject.h"

namespace rally {

void GestionPosicionadores::OnCreate() {
    array_posicionadores.clear();
    if (contenedor_posicionadores != nullptr) {
        array_posicionadores = contenedor_posicionadores->Children();
    }
}

void GestionPosicionadores::ActivarSiguientePosicionador() {
    ++contador;
    // contador goes on rising past the end, so it is checked before it is used as an index.
    if (contador >= 0 && contador < static_cast<int>(array_posicionadores.size())) {
        array_posicionadores[contador]->SetActive(true);
    }
}

}  // namespace rally
