#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class SceneObject;
}

namespace rally {

class ControlCochePlayer;

// Makes the chase camera's target point on the car ("ObjetivoCamaraPlayer") tremble slightly
// once the car goes faster than 20 m/s, with an amplitude that changes every few tenths of a
// second.
class EfectoTemblorCamara : public engine::SceneScript {
  public:
    static constexpr float kVelocidadTemblor = 20.0f;  // m/s

    float speed = 50.0f;
    float rango = 0.01f;
    engine::Vec3 posicion_inicial{0.0f};
    engine::SceneObject* punto_objetivo_camara = nullptr;
    float tiempo_cambio_rango = 0.0f;
    float tiempo_limite = 0.0f;
    ControlCochePlayer* script_control_coche_player = nullptr;

    void OnBegin() override;
    void Tick() override;
};

}  // namespace rally
