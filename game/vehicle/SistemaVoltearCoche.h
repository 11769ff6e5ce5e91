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
// player's car if the car stands on all four wheels on the road (asphalt, dirt or snow) and
// drives forwards along where it points (not sliding, spinning or reversing, so the pose faces
// along the road), and puts the car back there, still, when the player presses the recovery
// button or drives out of bounds.
class SistemaVoltearCoche : public engine::SceneScript {
  public:
    static constexpr const char* kTagPlayer = "Player";
    // A pose is kept only above this forward speed (m/s), with the car's motion within this
    // cosine of where it points and turning slower than this (radians per second).
    static constexpr float kVelocidadMinimaGuardar = 3.0f;
    static constexpr float kCosenoDerivaMaxima = 0.94f;
    static constexpr float kGiroMaximoGuardar = 0.8f;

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

  private:
    bool AvanzaDeFrente() const;
};

}  // namespace rally
