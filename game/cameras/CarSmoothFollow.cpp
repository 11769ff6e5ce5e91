/*
 * Keeps a camera behind and above its target, looking at it. PhysicsTick samples the body's speed;
 * LateTick then smooths heading, height and distance, and Situar turns the three into a position.
 * The damping velocities persist between frames, and Colocar resets them when the camera must jump
 * straight into place.
 */
#include "game/cameras/CarSmoothFollow.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/names/Nombres.h"

namespace rally {
namespace {

float Rumbo(const engine::SceneObject& objeto) {
    return objeto.EulerAngles().y;
}
}  // namespace

void CarSmoothFollow::OnBegin() {
    target = GetScene().Find(nombres::kObjetivoCamaraPlayer);
    if (engine::SceneObject* player = GetScene().FindWithTag(nombres::kTagPlayer)) {
        rigidbody_target = player->GetComponent<engine::RigidBody>();
    }
    if (target != nullptr) {
        Object().SetRotation(target->Rotation());
    }
}

void CarSmoothFollow::PhysicsTick() {
    if (rigidbody_target != nullptr) {
        velocidad_rigidbody = glm::length(rigidbody_target->Velocity());
    }
}

void CarSmoothFollow::LateTick() {
    if (target == nullptr) {
        return;
    }
    const float dt = Time().DeltaTime();
    const engine::Vec3 objetivo = target->Position();
    altura_objetivo = objetivo.y + altura;
    altura_actual = Object().Position().y;
    angulo_objetivo = Rumbo(*target);
    angulo_actual = Rumbo(Object());
    angulo_actual = engine::math::SmoothDampAngle(angulo_actual, angulo_objetivo, y_velocity,
                                                  smooth_rotacion, dt);
    // The clamp stops a long frame from overshooting: a factor of 5 closes a tenth of the gap in
    // 0.02 s, and the whole gap, no more, in 0.3 s.
    altura_actual += (altura_objetivo - altura_actual) * engine::math::Clamp01(smooth_altura * dt);
    Situar(DistanciaSuavizada(dt));
}

void CarSmoothFollow::Situar(float distancia_actual) {
    const engine::Vec3 objetivo = target->Position();
    posicion_objetivo = engine::Vec3(objetivo.x, altura_actual, objetivo.z);
    // The offset turns with the smoothed heading, not the target's own, so the camera swings round
    // late in bends. At a quarter turn, a distance of 5.5 becomes -5.5 on x.
    vector_aux = engine::math::AngleAxis(angulo_actual, engine::math::Up()) *
                 engine::Vec3(0.0f, 0.0f, -distancia_actual);
    posicion_objetivo += vector_aux;
    Object().SetPosition(posicion_objetivo);
    Object().LookAt(objetivo);
}

void CarSmoothFollow::Colocar() {
    if (target == nullptr) {
        return;
    }
    // Smoothed values go straight to their goals with no leftover velocity, so the next LateTick
    // doesn't glide in from the old place.
    velocidad_rigidbody = 0.0f;
    y_velocity = 0.0f;
    z_velocity = 0.0f;
    angulo_objetivo = Rumbo(*target);
    angulo_actual = angulo_objetivo;
    altura_objetivo = target->Position().y + altura;
    altura_actual = altura_objetivo;
    distancia_modificable_por_velocidad = distancia;
    distancia_modificable_por_velocidad_valida = distancia;
    Situar(distancia);
}

float CarSmoothFollow::DistanciaSuavizada(float dt) {
    // Speed stretches the distance: 5.5 at speed 40 with a multiplier of 0.05 asks for 7.5.
    const float deseada = distancia + velocidad_rigidbody * multiplicador_distancia;
    distancia_modificable_por_velocidad = engine::math::SmoothDamp(
        distancia_modificable_por_velocidad, deseada, z_velocity, smooth_distancia, dt);
    // The result is also the next frame's input, so one NaN would persist; the last valid distance
    // replaces it and the damping restarts from rest.
    if (std::isnan(distancia_modificable_por_velocidad)) {
        distancia_modificable_por_velocidad = distancia_modificable_por_velocidad_valida;
        z_velocity = 0.0f;
    } else {
        distancia_modificable_por_velocidad_valida = distancia_modificable_por_velocidad;
    }
    return distancia_modificable_por_velocidad;
}

}  // namespace rally
