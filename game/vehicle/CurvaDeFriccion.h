#pragma once

#include <array>

#include "engine/core/SceneScript.h"
#include "engine/physics/FrictionCurve.h"

namespace engine {
class WheelCollider;
}

namespace rally {

// The car's base tyre friction, set on the car template: the five numbers of the forward and of
// the sideways curve. Surfaces only ever rescale the two stiffness values.
class CurvaDeFriccion : public engine::SceneScript {
  public:
    float forward_friction_extremum_slip = 0.4f;
    float forward_friction_extremum_value = 1.0f;
    float forward_friction_asymptote_slip = 0.8f;
    float forward_friction_asymptote_value = 0.5f;
    float forward_friction_stiffness_factor = 1.0f;
    float sideways_friction_extremum_slip = 0.2f;
    float sideways_friction_extremum_value = 1.0f;
    float sideways_friction_asymptote_slip = 0.5f;
    float sideways_friction_asymptote_value = 0.75f;
    float sideways_friction_stiffness_factor = 1.0f;

    // The base curves with another stiffness.
    engine::FrictionCurve Frontal(float stiffness) const;
    engine::FrictionCurve Lateral(float stiffness) const;
    // Sets the base curves, with these stiffnesses, on every wheel there is.
    void AplicarARuedas(const std::array<engine::WheelCollider*, 4>& ruedas, float forward,
                        float sideways) const;
};

}  // namespace rally
