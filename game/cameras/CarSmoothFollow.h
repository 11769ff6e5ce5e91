#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

namespace rally {

// The chase camera on the object named "CamaraExterior": after all frame hooks it sits behind
// and above a point on the player's car and looks at it. Height, heading and distance follow
// with their own smoothing, and the distance grows with the car's speed, so the camera falls
// back as the car speeds up. Clearing the target leaves the camera where it is.
class CarSmoothFollow : public engine::SceneScript {
  public:
    // The point the camera follows; none leaves the camera where it is.
    engine::SceneObject* target = nullptr;
    // Base distance behind and height above the target, metres (the camera views set them).
    float distancia = 4.5f;
    float altura = 0.5f;
    // Set in the scene: height follow rate per second, smoothing times of heading and distance
    // in seconds, and extra distance per m/s of car speed.
    float smooth_altura = 4.0f;
    float smooth_rotacion = 0.25f;
    float smooth_distancia = 0.6f;
    float multiplicador_distancia = 0.03f;

    float distancia_modificable_por_velocidad = 0.0f;
    float distancia_modificable_por_velocidad_valida = 0.0f;
    engine::Vec3 posicion_objetivo{0.0f};
    float angulo_objetivo = 0.0f;
    float angulo_actual = 0.0f;
    float altura_objetivo = 0.0f;
    float altura_actual = 0.0f;
    float y_velocity = 0.0f;
    float z_velocity = 0.0f;
    engine::RigidBody* rigidbody_target = nullptr;
    float velocidad_rigidbody = 0.0f;
    engine::Vec3 vector_aux{0.0f};

    void OnBegin() override;
    void PhysicsTick() override;
    void LateTick() override;

    void SetAltura(float a) { altura = a; }
    void SetDistancia(float d) { distancia = d; }
    void SetTarget(engine::SceneObject* t) { target = t; }
    // Straight to its place behind the target, with no smoothing: for a car put back on the
    // road, so the next frame does not show the camera swinging round from where it was.
    void Colocar();

  private:
    float DistanciaSuavizada(float dt);
    void Situar(float distancia_actual);
};

}  // namespace rally
