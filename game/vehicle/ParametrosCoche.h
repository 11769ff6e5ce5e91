#pragma once

#include "engine/core/SceneScript.h"
#include "game/state/ClavesPreferencias.h"

namespace rally {

// The tuning record of the player's car. Only the two driving settings that the pause menu shows
// and changes are here; the rest of the tuning comes with the player's car.
class ParametrosCoche : public engine::SceneScript {
  public:
    // Brake strength: the pause menu offers 2, 2.5 and 3.
    float input_frenos = ClavesPreferencias::kAjustesInputFrenosInicial;
    // Steering sensitivity: the pause menu offers 1, 1.5 and 2.
    float sensibilidad_controles = ClavesPreferencias::kSensibilidadControlesInicial;

    float GetInputFrenos() const { return input_frenos; }
    float GetSensibilidadControles() const { return sensibilidad_controles; }
    // Both settings are saved at once, so they hold for the rest of the race and every later one.
    void SetInputFrenos(float i);
    void SetSensibilidadControles(float s);
};

}  // namespace rally
