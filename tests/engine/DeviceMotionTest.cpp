#include <gtest/gtest.h>

#include "engine/host/DeviceMotion.h"
#include "engine/input/Input.h"
#include "tests/support/NombreImpreso.h"

namespace {

using engine::DeviceMotion;
using engine::Input;
using engine::Vec3;

constexpr float kG = 9.80665f;

// A phone held up in front of the player, turned 30 degrees to the right like a steering wheel,
// as the browser reports it in each screen orientation (device axes: x to the right of the
// portrait screen, y to its top, z out of it).
struct HeldTiltedRight {
    int screen_angle;
    Vec3 device;
};

class DeviceMotionTest : public ::testing::TestWithParam<HeldTiltedRight> {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_P(DeviceMotionTest, TurningThePhoneRightSteersRightAndGravityPointsDownTheScreen) {
    const HeldTiltedRight held = GetParam();
    const Vec3 screen = DeviceMotion::ToScreen(held.device * kG, held.screen_angle);
    EXPECT_NEAR(screen.x, 0.5f, 1e-4f);
    EXPECT_NEAR(screen.y, -0.866f, 1e-3f);
    EXPECT_NEAR(screen.z, 0.0f, 1e-4f);

    Input::SetAccelerometerPresent(true);
    Input::InjectAcceleration(screen);
    EXPECT_GT(Input::Tilt(), 0.0f) << "screen angle " << held.screen_angle;
}

void PrintTo(const HeldTiltedRight& c, std::ostream* out) {
    *out << "screen_at_" << c.screen_angle;
}

INSTANTIATE_TEST_SUITE_P(EveryOrientation, DeviceMotionTest,
                         ::testing::Values(HeldTiltedRight{0, {-0.5f, 0.866f, 0.0f}},
                                           HeldTiltedRight{90, {0.866f, 0.5f, 0.0f}},
                                           HeldTiltedRight{180, {0.5f, -0.866f, 0.0f}},
                                           HeldTiltedRight{270, {-0.866f, -0.5f, 0.0f}},
                                           // Some browsers give a quarter clockwise as -90.
                                           HeldTiltedRight{-90, {-0.866f, -0.5f, 0.0f}}),
                         rally_test::NombreImpreso());

TEST(DeviceMotion, APhoneFlatOnATableReadsNoTiltInAnyOrientation) {
    for (const int angle : {0, 90, 180, 270}) {
        const Vec3 screen = DeviceMotion::ToScreen({0.0f, 0.0f, kG}, angle);
        EXPECT_NEAR(screen.x, 0.0f, 1e-6f) << angle;
        EXPECT_NEAR(screen.y, 0.0f, 1e-6f) << angle;
        EXPECT_NEAR(screen.z, -1.0f, 1e-4f) << angle;
    }
}

}  // namespace
