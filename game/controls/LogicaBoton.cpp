/*
 * Latches the first pointer that presses the control and ignores others until that same pointer
 * lifts or leaves.
 */
#include "game/controls/LogicaBoton.h"

namespace rally {

void LogicaBoton::Pulsar(const engine::PointerEvent& event) {
    if (!pulsado) {
        pulsado = true;
        pointerID = event.pointer_id;
    }
}

void LogicaBoton::Soltar(const engine::PointerEvent& event) {
    if (pulsado && event.pointer_id == pointerID) {
        pulsado = false;
    }
}

}  // namespace rally
