/*
 * Applies the same small rotation to the object's offset from the pivot and to its orientation, so
 * it circles at a constant distance with the same side towards the pivot.
 */
#include "game/track/RotorPivot.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace rally {

void RotorPivot::Tick() {
    if (pivot == nullptr) {
        return;
    }
    const engine::Quat giro =
        engine::math::AngleAxis(velocidad_rotacion * Time().DeltaTime(), engine::math::Up());
    const engine::Vec3 centro = pivot->Position();
    engine::SceneObject& objeto = Object();
    objeto.SetPositionAndRotation(centro + giro * (objeto.Position() - centro),
                                  giro * objeto.Rotation());
}

}  // namespace rally
