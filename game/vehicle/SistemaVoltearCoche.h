#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

namespace rally {

class EfectosCoche;

// On the race scene's object named "GameLogic": every 2 seconds it remembers the pose of the
// player's car if the car stands on all four wheels on the road (asphalt, dirt or snow), and
// puts the car back there when the player presses the recovery button or drives out of bounds.
class SistemaVoltearCoche : public engine::SceneScript {
  public:
    static constexpr const char* kTagPlayer = "Player";

    EfectosCoche* script_efectos_coche = nullptr;
    engine::Vec3 posicion_correcta{0.0f};
    engine::Quat rotacion_correcta{1.0f, 0.0f, 0.0f, 0.0f};
    engine::SceneObject* player = nullptr;
    engine::RigidBody* rb_player = nullptr;
    float tiempo_guardar_posicion = 0.0f;
    float retardo_guardar_posicion = 2.0f;

    void OnBegin() override;
    void Tick() override;

    void BotonVoltearCoche();
    void GuardarPosicionCorrecta();
    void RecuperarPosicionCorrecta();
};

}  // namespace rally
