/*
 * Resolves the car from its rigid body at creation, then classifies it by tag once play begins.
 * Each frame the spin goes to a separate child object, while position and steering go to this
 * object, so the two rotations do not overwrite each other.
 */
#include "game/vehicle/Rueda.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/ai/ControlCocheIA.h"
#include "game/names/Nombres.h"

namespace rally {

void Rueda::OnCreate() {
    este_coche = rigidbody_car != nullptr ? &rigidbody_car->Object() : nullptr;
    script_coche_ia = este_coche != nullptr ? este_coche->GetComponent<ControlCocheIA>() : nullptr;
}

void Rueda::OnBegin() {
    // A wheel without a body counts as a computer car; having no driver script either, it then
    // does nothing in Tick.
    este_coche_es_ia = este_coche == nullptr || !este_coche->CompareTag(nombres::kTagPlayer);
}

void Rueda::Tick() {
    if (!este_coche_es_ia) {
        EfectoRotacionRueda();
        EfectoSuspensionRueda();
    } else if (script_coche_ia != nullptr &&
               script_coche_ia->distancia_al_player < kDistanciaGiroIA) {
        EfectoRotacionRueda();
    }
}

void Rueda::EfectoRotacionRueda() {
    if (rueda_rotacion_x == nullptr || rigidbody_car == nullptr ||
        wheel_collider_rueda == nullptr) {
        return;
    }
    // At 20 m/s, 170 degrees per metre and a 0.02 s frame the model turns 68 degrees. The amount
    // comes from the car's speed, and the physics wheel gives only the direction.
    const float a = glm::length(rigidbody_car->Velocity()) * velocidad_giro * Time().DeltaTime();
    const float sentido = wheel_collider_rueda->RotationSpeed() > 0.0f ? 1.0f : -1.0f;
    rueda_rotacion_x->Rotate(engine::math::AngleAxis(sentido * a, engine::math::Right()));
}

void Rueda::EfectoSuspensionRueda() {
    if (wheel_collider_rueda == nullptr) {
        return;
    }
    wheel_collider_rueda->GetWorldPose(posicion, rotacion);
    Object().SetPosition(posicion);
    // The steering angle is doubled for show: 15 degrees on the physics wheel turn the model by
    // 30.
    const engine::Quat objetivo =
        wheel_collider_rueda->Object().Rotation() *
        engine::math::AngleAxis(2.0f * wheel_collider_rueda->SteerAngle(), engine::math::Up());
    const float t = engine::math::Clamp01(smooth * Time().DeltaTime());
    Object().SetRotation(engine::math::Nlerp(Object().Rotation(), objetivo, t));
}

}  // namespace rally
