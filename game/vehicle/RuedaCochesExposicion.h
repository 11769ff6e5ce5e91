#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class WheelCollider;
}

namespace rally {

// On a wheel model of a car on display outside races: every physics step it rests the model on
// the ground below its physics wheel, or leaves it hanging at full travel when there is none.
class RuedaCochesExposicion : public engine::SceneScript {
  public:
    engine::WheelCollider* wheel_collider_rueda = nullptr;
    engine::Vec3 centro_collider_rueda{0.0f};
    engine::RaycastHit hit;

    void PhysicsTick() override;
};

}  // namespace rally
