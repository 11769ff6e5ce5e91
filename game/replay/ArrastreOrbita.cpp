/*
 * Follows one pointer from press to release and passes its movement in each tick to the camera as
 * an orbit drag.
 */
#include "game/replay/ArrastreOrbita.h"

#include "engine/input/Input.h"
#include "game/replay/CamaraRepeticion.h"

namespace rally {

void ArrastreOrbita::OnPointerDown(const engine::PointerEvent& event) {
    puntero_ = event.pointer_id;
    anterior_ = event.position;
}

void ArrastreOrbita::OnPointerUp(const engine::PointerEvent& event) {
    if (puntero_ == event.pointer_id) {
        puntero_.reset();
    }
}

void ArrastreOrbita::Tick() {
    if (!puntero_ || !engine::Input::IsPointerDown(*puntero_)) {
        // Also ends the drag when the pointer is no longer down but no release arrived here.
        puntero_.reset();
        return;
    }
    const engine::Vec2 ahora = engine::Input::PointerPosition(*puntero_);
    if (script_camara != nullptr && script_camara->GetVista() == CamaraRepeticion::Vista::Orbita) {
        // Window pixels grow downwards; dragging up lifts the camera.
        script_camara->Orbitar({ahora.x - anterior_.x, anterior_.y - ahora.y});
    }
    // Updated in the other views too, so switching to the orbit mid-drag causes no jump.
    anterior_ = ahora;
}

}  // namespace rally
