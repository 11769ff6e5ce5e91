/*
 * Applies a steady spin and a sine pulse to the object's own rectangle, each switched by its own
 * flags.
 */
#include "game/ui_effects/EfectosImagenUI.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace rally {

void EfectosImagenUI::OnBegin() {
    rect = GetComponent<engine::UiRect>();
    if (rect != nullptr) {
        escala_inicial = rect->Scale().x;
    }
}

void EfectosImagenUI::Tick() {
    if (rect == nullptr) {
        return;
    }
    const float paso = velocidad_giro * Time().DeltaTime();
    if (giro_derecha) {
        rect->SetRotation(rect->Rotation() - paso);
    } else if (giro_izquierda) {
        rect->SetRotation(rect->Rotation() + paso);
    }
    if (escalar_activado) {
        const auto t = static_cast<float>(Time().Time());
        // With the default range and a starting scale of 1 this swings between 0.9 and 1.1; it is
        // computed from the clock, not accumulated, so it cannot drift.
        const float escala = escala_inicial + rango_escala * std::sin(t * velocidad_escala);
        rect->SetScale({escala, escala});
    }
}

}  // namespace rally
