#include "game/hud/ObjetoMiniMap.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace rally {

void ObjetoMiniMap::OnBegin() {
    SeguirObjetivo = true;
    Target = GetScene().FindWithTag(TagObjetivo);
    Seguir(true);
}

void ObjetoMiniMap::Tick() {
    if (SeguirObjetivo) {
        Seguir(activar_rotacion);
    }
}

void ObjetoMiniMap::Seguir(bool girar) {
    if (Target == nullptr) {
        return;
    }
    const engine::Vec3 objetivo = Target->Position();
    engine::SceneObject& objeto = Object();
    objeto.SetPosition({objetivo.x, objeto.Position().y, objetivo.z});
    if (girar) {
        // The heading from the car's forward axis, so that a car on its side still has one.
        const engine::Vec3 delante = Target->Forward();
        const float rumbo = std::atan2(delante.x, delante.z) * engine::math::kRadToDeg;
        const engine::Vec3 propio = objeto.EulerAngles();
        objeto.SetEulerAngles({propio.x, rumbo, propio.z});
    }
}

}  // namespace rally
