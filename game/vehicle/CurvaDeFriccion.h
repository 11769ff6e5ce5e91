#pragma once

#include "engine/core/SceneScript.h"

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
};

}  // namespace rally
