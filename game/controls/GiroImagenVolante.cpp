/*
 * While a side is held, a signed angle is advanced in aux_z and written to the rectangle, whose
 * reported rotation decides whether that side may still turn.
 */
#include "game/controls/GiroImagenVolante.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace rally {

void GiroImagenVolante::OnCreate() {
    if (rect == nullptr) {
        rect = GetComponent<engine::UiRect>();
    }
}

void GiroImagenVolante::Tick() {
    if (rect == nullptr) {
        return;
    }
    const float z = GetAngulo();
    const float m = static_cast<float>(angulo_maximo);
    float velocidad = 0.0f;
    // A right turn is negative, so it reads back from 360 downwards: with m = 90, right needs 0 or
    // 270 and above, left needs 0 to 90.
    if (giro_derecha && (z == 0.0f || z >= 360.0f - m)) {
        velocidad = -kVelocidadGiro;
    } else if (giro_izquierda && (z == 0.0f || z <= m)) {
        velocidad = kVelocidadGiro;
    } else {
        return;
    }
    aux_z = engine::math::Clamp(aux_z + velocidad * Time().DeltaTime(), -m, m);
    rect->SetRotation(aux_z);
}

void GiroImagenVolante::Resetear() {
    aux_z = 0.0f;
    if (rect != nullptr) {
        rect->SetRotation(0.0f);
    }
}

float GiroImagenVolante::GetAngulo() const {
    return rect != nullptr ? rect->Rotation() : 0.0f;
}

}  // namespace rally
