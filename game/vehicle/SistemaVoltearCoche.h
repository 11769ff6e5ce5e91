#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class SceneObject;
}

namespace rally {

// Roll-over recovery, on the race scene's object named "GameLogic": puts the player's car back on
// a safe pose. Only the pose taken at the start and the recovery that the boundary volumes call
// are here; the regular saving of the pose comes with the player's car.
class SistemaVoltearCoche : public engine::SceneScript {
  public:
    engine::SceneObject* player = nullptr;
    engine::Vec3 posicion_correcta{0.0f};
    engine::Quat rotacion_correcta = engine::math::Identity();

    void OnBegin() override;

    void BotonVoltearCoche() { RecuperarPosicionCorrecta(); }
    void RecuperarPosicionCorrecta();
};

}  // namespace rally
