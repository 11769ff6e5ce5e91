/*
 * Each late tick works out a roll about z and turns the object's local rotation part of the way to
 * it. The roll follows the device tilt or the player car's steering input, by the scheme in force;
 * its scale is picked from the saved scheme at begin.
 */
#include "game/cameras/ControlCamaraAcelerometro.h"

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/names/Nombres.h"
#include "game/state/VariablesGlobales.h"
#include "game/vehicle/ControlCochePlayer.h"

namespace rally {
void ControlCamaraAcelerometro::OnBegin() {
    ActualizarEfectoGiroAcelerometro(VariablesGlobales::GetControlSeleccionadoGuardado());
    if (engine::SceneObject* player = GetScene().FindWithTag(nombres::kTagPlayer)) {
        script_control_coche_player = player->GetComponent<ControlCochePlayer>();
    }
}

void ControlCamaraAcelerometro::ActualizarEfectoGiroAcelerometro(EsquemaControl c) {
    maxima_inclinacion = c == EsquemaControl::Inclinacion ? maxima_inclinacion_acelerometro
                                                          : maxima_inclinacion_botones;
}

void ControlCamaraAcelerometro::LateTick() {
    float giro = 0.0f;
    if (VariablesGlobales::control_seleccionado == EsquemaControl::Inclinacion) {
        giro = maxima_inclinacion * (engine::Input::Tilt() * -0.5f);
    } else if (script_control_coche_player != nullptr) {
        giro = script_control_coche_player->input_giro * -0.5f * maxima_inclinacion;
    }
    angulo = engine::Vec3(0.0f, 0.0f, giro);
    // At 4 per second, a 0.05 s frame covers a fifth of the remaining turn; the clamp keeps a long
    // frame from overshooting.
    const float t = engine::math::Clamp01(smooth * Time().DeltaTime());
    Object().SetLocalRotation(
        engine::math::Nlerp(Object().LocalRotation(), engine::math::Euler(angulo), t));
}

}  // namespace rally
