/*
 * Turns its object a little each frame, scaled by elapsed time so the frame rate does not change
 * the speed.
 */
#include "game/menus/GiroPlataformaExposicion.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace rally {

void GiroPlataformaExposicion::Tick() {
    Object().Rotate(engine::math::Euler(0.0f, velocidad_giro * Time().DeltaTime(), 0.0f));
}

}  // namespace rally
