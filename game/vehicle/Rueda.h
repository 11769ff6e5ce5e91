#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class RigidBody;
class SceneObject;
class WheelCollider;
}  // namespace engine

namespace rally {

class ControlCocheIA;

// Makes a visible wheel model follow its physics wheel: it spins with the car's speed and, on
// the player's car only, also moves with the suspension and turns with the steering. Computer
// cars spin their wheels only while they are near the player.
class Rueda : public engine::SceneScript {
  public:
    static constexpr float kDistanciaGiroIA = 50.0f;

    // Template values.
    engine::WheelCollider* wheel_collider_rueda = nullptr;
    engine::SceneObject* rueda_rotacion_x = nullptr;
    float smooth = 10.0f;
    engine::RigidBody* rigidbody_car = nullptr;
    // Degrees of spin per metre travelled.
    float velocidad_giro = 170.0f;

    ControlCocheIA* script_coche_ia = nullptr;
    bool este_coche_es_ia = false;
    engine::SceneObject* este_coche = nullptr;
    engine::Vec3 posicion{0.0f};
    engine::Quat rotacion{1.0f, 0.0f, 0.0f, 0.0f};

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;

  private:
    void EfectoRotacionRueda();
    void EfectoSuspensionRueda();
};

}  // namespace rally
