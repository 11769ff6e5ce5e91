/*
 * Finds its sources at creation and derives a new engine speed each frame from the car's speed,
 * gear ratio and pedal. The blended model wins when both modes are on; with neither, the value
 * stays unchanged.
 */
#include "game/vehicle/RPM.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/ParametrosCoche.h"

namespace rally {

void RPM::OnCreate() {
    script_parametros_coche = GetComponent<ParametrosCoche>();
    script_control_coche_player = GetComponent<ControlCochePlayer>();
    if (engine::SceneObject* logica = GetScene().Find(nombres::kGameLogic)) {
        script_gestionar_salida = logica->GetComponent<GestionarSalida>();
    }
}

void RPM::Tick() {
    if (script_control_coche_player == nullptr || script_parametros_coche == nullptr) {
        return;
    }
    const ControlCochePlayer& control = *script_control_coche_player;
    const float v = control.velocidad_rigidbody;
    const float r = script_parametros_coche->GetGearRatio(control.marcha_actual);
    if (rpm_modo_0) {
        ModoMezclado(v, r, control.input_motor);
    } else if (rpm_modo_1) {
        rpm = r * std::abs(v * 80.0f);
    }
}

void RPM::ModoMezclado(float velocidad, float relacion, int pedal) {
    const bool salida =
        script_gestionar_salida == nullptr || script_gestionar_salida->salida_permitida;
    if (salida) {
        // A speed of 10 in a gear of ratio 2 aims at 2 * 1000 + 1000 = 3000 rpm. A smooth_rpm of 1
        // or more clamps to 1 and reaches the target in one frame.
        const float objetivo = relacion * std::abs(velocidad * 100.0f) + kRpmRalenti;
        rpm += (objetivo - rpm) * engine::math::Clamp01(smooth_rpm);
    } else if (pedal <= 0) {
        rpm += (kRpmRalenti - rpm) * 0.1f;
    } else {
        // Revving from idle to the limit takes 7000 / 20000 = 0.35 seconds.
        rpm += kSubidaEnParado * Time().DeltaTime();
    }
    // Also lifts the initial 0 to idle on the first frame.
    rpm = engine::math::Clamp(rpm, kRpmRalenti, kRpmMaxima);
}

}  // namespace rally
