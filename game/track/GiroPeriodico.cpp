/*
 * Computes the yaw afresh from game time on each tick, so no error builds up, and the other two
 * local angles are set to zero.
 */
#include "game/track/GiroPeriodico.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace rally {

void GiroPeriodico::Tick() {
    const float t = Time().Time();
    Object().SetLocalEulerAngles({0.0f, angulo_maximo * std::sin(t * velocidad_rotacion), 0.0f});
}

}  // namespace rally
