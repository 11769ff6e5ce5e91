#pragma once

#include "engine/math/Math.h"

namespace engine {

// The browser's device motion (accelerationIncludingGravity: m/s² in the device's own portrait
// axes, +9.81 up the device's y when it stands upright) turned into what tilt steering reads:
// g along the screen's axes as the player holds it, -1 g along the screen's up at rest and a
// tilt to the right reading positive x.
class DeviceMotion {
  public:
    // `screen_angle` is the browser's screen orientation angle in degrees: 0 portrait, 90 the
    // device turned a quarter anticlockwise, 180 upside down, 270 a quarter clockwise.
    static Vec3 ToScreen(Vec3 acceleration, int screen_angle);
};

}  // namespace engine
