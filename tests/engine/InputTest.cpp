/*
 * Checks the input state by injecting raw events and reading back both the state and the queue of
 * events. Covered are pointer numbering, key repeats, the order in which tilt and axis sources
 * win, the stick used as buttons, broken coordinates and the dropping of old events. `Input` is
 * one static state for the whole program, so each fixture resets it before and after a test.
 * `TakeEvents` empties the queue, so a test that calls it twice sees only what came in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"

namespace {

using engine::GamepadButton;
using engine::Input;
using engine::InputAxis;
using engine::InputEvent;
using engine::Key;
using engine::TiltSource;
using engine::Vec2;

// The reset before guards against state left by other tests, and the one after keeps this test's
// held keys and pointers from reaching the next.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, FingersTakeTheLowestFreePointerIds) {
    Input::InjectTouchDown(1001, {10, 10});
    Input::InjectTouchDown(2002, {20, 20});
    // Lifting the first finger frees id 0, which the third finger then takes, while the second
    // keeps id 1. The five events therefore carry 0, 1, 0, 0, 1.
    Input::InjectTouchUp(1001, {10, 10});
    Input::InjectTouchDown(3003, {30, 30});
    Input::InjectTouchMove(2002, {25, 25});
    EXPECT_EQ(Input::PointerCount(), 2);
    EXPECT_EQ(Input::PointerPosition(1), engine::Vec2(25, 25));
    std::vector<int> ids;
    for (const InputEvent& event : Input::TakeEvents()) {
        ids.push_back(event.pointer_id);
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 0, 0, 1}));
    EXPECT_TRUE(Input::TakeEvents().empty());
}

TEST_F(InputTest, PointerEventsNeedTheirPointerDown) {
    Input::InjectPointerMove(Input::kMousePointerId, {5, 5});
    Input::InjectPointerUp(Input::kMousePointerId, {5, 5});
    // Only this call makes an event: the move and the lift before it have no pressed pointer, and
    // the second press finds it already down.
    Input::InjectPointerDown(Input::kMousePointerId, {5, 5});
    Input::InjectPointerDown(Input::kMousePointerId, {6, 6});
    EXPECT_EQ(Input::TakeEvents().size(), 1u);
    // Releasing all also queues a lift for the held pointer, so whoever saw the press also sees
    // its end.
    Input::ReleaseAll();
    const auto events = Input::TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerUp);
}

TEST_F(InputTest, KeyRepeatsAreMarkedAndReservedPointerIdsNeverClash) {
    Input::InjectKey(Key::Backspace, true);
    Input::InjectKey(Key::Backspace, true, true);
    // The key is already down and the call is not marked as a repeat, so it adds no event: two
    // events come from three calls.
    Input::InjectKey(Key::Backspace, true);
    const auto events = Input::TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].repeat);
    EXPECT_TRUE(events[1].repeat);

    std::vector<int> ids = {Input::kMousePointerId};
    // Goes through every key up to `Count`, so a key added later is checked without touching the
    // test.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        ids.push_back(Input::KeyPointerId(static_cast<Key>(k)));
    }
    for (int b = 0; b < static_cast<int>(engine::GamepadButton::Count); ++b) {
        ids.push_back(Input::GamepadPointerId(static_cast<engine::GamepadButton>(b)));
    }
    std::sort(ids.begin(), ids.end());
    // Equal ids stand side by side once sorted, so finding no equal neighbours means all are
    // different.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_LT(ids.back(), 0) << "fingers own the ids from 0 up";
}

TEST_F(InputTest, TiltComesFromTheAccelerometerThenKeysThenTheGamepad) {
    EXPECT_EQ(Input::CurrentTiltSource(), TiltSource::None);
    EXPECT_EQ(Input::Tilt(), 0.0f);

    // The sources are added from the weakest to the strongest and none is taken away, so each step
    // shows the new one winning over those still active.
    Input::SetGamepadConnected(true);
    Input::InjectGamepadStick({0.1f, 0.0f});
    EXPECT_EQ(Input::Tilt(), 0.0f) << "inside the dead zone";
    Input::InjectGamepadStick({-1.0f, 0.0f});
    EXPECT_EQ(Input::CurrentTiltSource(), TiltSource::GamepadStick);
    // A stick pushed fully over gives the same tilt of 0.75 as a key.
    EXPECT_FLOAT_EQ(Input::Tilt(), -0.75f);

    Input::InjectKey(Key::D, true);
    EXPECT_EQ(Input::CurrentTiltSource(), TiltSource::Keys);
    EXPECT_FLOAT_EQ(Input::Tilt(), 0.75f);
    // D and the left arrow belong to different key pairs but count for the same direction axis:
    // 0.75 - 0.75 = 0.
    Input::InjectKey(Key::Left, true);
    EXPECT_FLOAT_EQ(Input::Tilt(), 0.0f) << "both ways at once cancel";

    Input::SetAccelerometerPresent(true);
    Input::InjectAcceleration({0.3f, -0.9f, -0.1f});
    EXPECT_EQ(Input::CurrentTiltSource(), TiltSource::Accelerometer);
    // The sideways part of the acceleration is the tilt, without the 0.75 of the other sources.
    EXPECT_FLOAT_EQ(Input::Tilt(), 0.3f);
}

// One row of the table: what is held at the same time and the two axis values expected from it. Up
// and right are positive.
struct AxisCase {
    const char* name;
    std::vector<Key> keys;
    std::vector<GamepadButton> buttons;
    Vec2 stick;
    float horizontal;
    float vertical;
};

class InputAxisTest : public ::testing::TestWithParam<AxisCase> {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// All sources of a row are active together, so a row with more than one shows which wins.
TEST_P(InputAxisTest, KeysThenTheDpadThenTheStickGiveTheAxes) {
    const AxisCase& c = GetParam();
    Input::SetGamepadConnected(true);
    Input::InjectGamepadStick(c.stick);
    for (Key key : c.keys) {
        Input::InjectKey(key, true);
    }
    for (GamepadButton button : c.buttons) {
        Input::InjectGamepadButton(button, true);
    }
    EXPECT_FLOAT_EQ(Input::Axis(InputAxis::Horizontal), c.horizontal);
    EXPECT_FLOAT_EQ(Input::Axis(InputAxis::Vertical), c.vertical);
}

// The test library finds this by the argument's type and uses it to print a row by its name.
void PrintTo(const AxisCase& c, std::ostream* out) {
    *out << c.name;
}

// The stick rows fit a dead zone of 0.15 with the rest stretched to the full range: 0.575 gives
// (0.575 - 0.15) / 0.85 = 0.5, and -0.15 itself still gives 0. The row names become test names, so
// they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, InputAxisTest,
    ::testing::Values(
        AxisCase{"nothing", {}, {}, {0, 0}, 0, 0},
        AxisCase{"arrows", {Key::Left, Key::Up}, {}, {0, 0}, -1, 1},
        AxisCase{"wasd", {Key::D, Key::S}, {}, {0, 0}, 1, -1},
        AxisCase{"both_ways_cancel_even_over_the_stick", {Key::A, Key::Right}, {}, {1, 0}, 0, 0},
        AxisCase{"dpad", {}, {GamepadButton::DpadRight, GamepadButton::DpadDown}, {0, 0}, 1, -1},
        AxisCase{"keys_before_dpad", {Key::Left}, {GamepadButton::DpadRight}, {0, 0}, -1, 0},
        AxisCase{"stick_dead_zone", {}, {}, {0.1f, -0.15f}, 0, 0},
        AxisCase{"stick_full_and_half", {}, {}, {-1.0f, 0.575f}, -1, 0.5f},
        AxisCase{"stick_out_of_range_clamped", {}, {}, {7.0f, -3.0f}, 1, -1}),
    [](const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

TEST_F(InputTest, StickDirectionsPressAndReleaseWithSlack) {
    // Turns the queued events into pairs of button and pressed, and empties the queue in doing so.
    auto stick_events = [] {
        std::vector<std::pair<GamepadButton, bool>> seen;
        for (const InputEvent& event : Input::TakeEvents()) {
            seen.emplace_back(event.button, event.type == InputEvent::Type::ButtonDown);
        }
        return seen;
    };
    Input::SetGamepadConnected(true);
    Input::InjectGamepadStick({0.6f, 0.0f});
    // 0.45 is less than the stick needs for a new press but not low enough for a release, so a
    // stick trembling near the threshold does not press again and again.
    Input::InjectGamepadStick({0.45f, 0.0f});
    EXPECT_TRUE(Input::IsGamepadButtonDown(GamepadButton::StickRight)) << "held in the slack";
    // A jump across the centre presses left before it releases right, and the list below fixes
    // that order.
    Input::InjectGamepadStick({-0.7f, 0.9f});
    EXPECT_EQ(stick_events(),
              (std::vector<std::pair<GamepadButton, bool>>{{GamepadButton::StickRight, true},
                                                           {GamepadButton::StickLeft, true},
                                                           {GamepadButton::StickRight, false},
                                                           {GamepadButton::StickUp, true}}));
    // Nothing will report a release once the gamepad is gone, so disconnecting must free the held
    // directions and centre the stick.
    Input::SetGamepadConnected(false);
    EXPECT_FALSE(Input::IsGamepadButtonDown(GamepadButton::StickLeft));
    EXPECT_FALSE(Input::IsGamepadButtonDown(GamepadButton::StickUp));
    EXPECT_EQ(Input::GamepadStick(), Vec2(0.0f));
}

TEST_F(InputTest, BrokenPositionsAreRefusedButALiftStillLifts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Input::InjectPointerDown(0, {nan, 5});
    EXPECT_FALSE(Input::IsPointerDown(0));
    Input::InjectPointerDown(0, {5, 5});
    // The broken move is dropped whole, so the last good position stays (5, 5).
    Input::InjectPointerMove(0, {std::numeric_limits<float>::infinity(), 5});
    // A lift is accepted even without a usable position, or the pointer would stay held for good.
    Input::InjectPointerUp(0, {nan, nan});
    EXPECT_FALSE(Input::IsPointerDown(0));
    const auto events = Input::TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(events[1].position, Vec2(5, 5)) << "lifted where it was last seen";
}

TEST_F(InputTest, EventsNobodyTookByTheNextFrameAreDropped) {
    engine::Runtime runtime;
    engine::HeadlessHost host(runtime);
    Input::InjectPointerDown(0, {5, 5});
    host.Step();
    EXPECT_EQ(Input::TakeEvents().size(), 1u) << "taken in the frame after it happened";

    Input::InjectKey(Key::Enter, true);
    Input::InjectPointerUp(0, {5, 5});
    // The events survive the first step, as shown above, and are dropped in the second because
    // nobody took them in between.
    host.Step();
    host.Step();
    EXPECT_TRUE(Input::TakeEvents().empty());
    EXPECT_TRUE(Input::IsKeyDown(Key::Enter)) << "the state itself is kept";
}

}  // namespace
