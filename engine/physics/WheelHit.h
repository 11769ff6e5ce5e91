#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;

// Where a wheel touches the ground in the last physics step.
struct WheelHit {
    Collider* collider = nullptr;  // the collider touched (its object carries the surface tag)
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    Vec3 forward_dir{0.0f};   // the wheel's rolling direction along the ground
    Vec3 sideways_dir{0.0f};  // the wheel's right along the ground
    // Slip ratio: (wheel surface speed − ground speed) / ground speed along forward_dir, the speed
    // held at least 1 m/s; positive while driving, negative while braking.
    float forward_slip = 0.0f;
    // Slip angle in radians: atan(sideways speed / forward speed), the forward speed held at least
    // 1 m/s; positive while the tyre slides towards its right.
    float sideways_slip = 0.0f;
    float force = 0.0f;  // the suspension's push on the ground, N
};

}  // namespace engine
