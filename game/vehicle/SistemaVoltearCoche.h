#pragma once

#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "game/track/SeguimientoLinea.h"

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
// button or drives out of bounds. Where the scene gives it the road's centre line, it puts the
// car back on that line instead, at the last point the car passed on the road, facing along it,
// and brings the chase camera round behind it at once.
class SistemaVoltearCoche : public engine::SceneScript {
  public:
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
    // The road's centre line in driving order (points a few metres apart), set by whoever builds
    // the scene; a point counts as passed while the car is within `kAlcanceCarretera` metres of it.
    std::vector<engine::Vec3> linea_central;
    bool circuito_cerrado = false;
    static constexpr float kAlcanceCarretera = 6.0f;
    // Height above the road at which a car is put back, metres: it drops onto its wheels.
    static constexpr float kElevacionRecuperar = 0.55f;

    void OnBegin() override;
    void Tick() override;

    void BotonVoltearCoche();
    void GuardarPosicionCorrecta();
    void RecuperarPosicionCorrecta();

    // Index of the centre-line point the car last passed on the road (-1 before any).
    int IndicePasado() const { return indice_pasado_; }

  private:
    bool AvanzaDeFrente() const;
    void SeguirCarretera();
    bool PonerEnCarretera();
    void CamaraDetras();

    SeguimientoLinea seguimiento_;
    int indice_pasado_ = -1;
};

}  // namespace rally
