#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "game/names/Nombres.h"

namespace rally {

class ControlCochePlayer;

// Rolls the exterior camera rig (the object named "ObjetoCamaraExterior") a little against the
// steering, so the horizon tilts as the car turns; in the tilt scheme the roll follows the
// device's tilt directly.
class ControlCamaraAcelerometro : public engine::SceneScript {
  public:
    // Set in the scene: roll scales in degrees, and the roll follow rate per second.
    float maxima_inclinacion_acelerometro = 10.0f;
    float maxima_inclinacion_botones = 6.0f;
    float smooth = 4.0f;

    engine::Vec3 angulo{0.0f};
    float maxima_inclinacion = 0.0f;
    ControlCochePlayer* script_control_coche_player = nullptr;

    void OnBegin() override;
    void LateTick() override;

    // The roll scale for control scheme `c`.
    void ActualizarEfectoGiroAcelerometro(EsquemaControl c);
};

}  // namespace rally
