/*
 * Builds the forward and sideways friction curves from the stored slip and grip values and hands
 * them to the wheels, with the stiffness always supplied by the caller.
 */
#include "game/vehicle/CurvaDeFriccion.h"

#include "engine/physics/WheelCollider.h"

namespace rally {

// The stored stiffness factor is not mixed in here: the argument is used as it stands.
engine::FrictionCurve CurvaDeFriccion::Frontal(float stiffness) const {
    return {forward_friction_extremum_slip, forward_friction_extremum_value,
            forward_friction_asymptote_slip, forward_friction_asymptote_value, stiffness};
}

engine::FrictionCurve CurvaDeFriccion::Lateral(float stiffness) const {
    return {sideways_friction_extremum_slip, sideways_friction_extremum_value,
            sideways_friction_asymptote_slip, sideways_friction_asymptote_value, stiffness};
}

void CurvaDeFriccion::AplicarARuedas(const std::array<engine::WheelCollider*, 4>& ruedas,
                                     float forward, float sideways) const {
    // Both curves are built once and shared by the four wheels, so front and rear get the same
    // grip; null wheels are skipped.
    const engine::FrictionCurve frontal = Frontal(forward);
    const engine::FrictionCurve lateral = Lateral(sideways);
    for (engine::WheelCollider* rueda : ruedas) {
        if (rueda != nullptr) {
            rueda->SetForwardFriction(frontal);
            rueda->SetSidewaysFriction(lateral);
        }
    }
}

}  // namespace rally
