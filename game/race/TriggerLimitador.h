#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

class SistemaVoltearCoche;

// A boundary volume beside the road: the player's car driving into it is put back on the road.
// Computer cars pass through it.
class TriggerLimitador : public engine::SceneScript {
  public:
    // Found at OnBegin on the object named "GameLogic".
    SistemaVoltearCoche* script_sistema_voltear_coche = nullptr;

    void OnBegin() override;
    void OnVolumeEntered(engine::Collider& other) override;
};

}  // namespace rally
