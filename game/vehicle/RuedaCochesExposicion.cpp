/*
 * Places a display car's wheel model by casting a ray from the physics wheel's centre down the
 * suspension.
 */
#include "game/vehicle/RuedaCochesExposicion.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelCollider.h"

namespace rally {

void RuedaCochesExposicion::PhysicsTick() {
    if (wheel_collider_rueda == nullptr) {
        return;
    }
    const engine::SceneObject& objeto = wheel_collider_rueda->Object();
    centro_collider_rueda = objeto.TransformPoint(wheel_collider_rueda->Center());
    const engine::Vec3 arriba = objeto.Up();
    const float s = wheel_collider_rueda->SuspensionDistance();
    const float r = wheel_collider_rueda->Radius();
    // At full travel the tyre's lowest point is s + r below the centre, so ground further away
    // can't hold the wheel. With s 0.2 and r 0.3, ground at 0.4 puts the model 0.1 below the
    // centre.
    if (engine::PhysicsWorld::Of(GetScene()).Raycast(centro_collider_rueda, -arriba, s + r, hit)) {
        Object().SetPosition(hit.point + arriba * r);
    } else {
        Object().SetPosition(centro_collider_rueda - arriba * s);
    }
}

}  // namespace rally
