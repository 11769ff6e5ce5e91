/*
 * Scales acceleration to g, then swaps and negates axes by screen angle.
 */
#include "engine/host/DeviceMotion.h"

namespace engine {

namespace {

constexpr float kStandardGravity = 9.80665f;

}  // namespace

Vec3 DeviceMotion::ToScreen(Vec3 acceleration, int screen_angle) {
    const Vec3 g = acceleration / kStandardGravity;
    // Negative angles wrap into 0 to 359, so -90 becomes 270; unlisted angles use the portrait
    // case.
    switch (((screen_angle % 360) + 360) % 360) {
        case 90:
            return {g.y, -g.x, -g.z};
        case 180:
            return {g.x, g.y, -g.z};
        case 270:
            return {-g.y, g.x, -g.z};
        default:
            return {-g.x, -g.y, -g.z};
    }
}

}  // namespace engine
