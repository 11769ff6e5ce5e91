#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::Key;
using engine::TiltSource;

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, FingersTakeTheLowestFreePointerIds) {
    Input::InjectTouchDown(1001, {10, 10});
    Input::InjectTouchDown(2002, {20, 20});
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
    Input::InjectPointerDown(Input::kMousePointerId, {5, 5});
    Input::InjectPointerDown(Input::kMousePointerId, {6, 6});
    EXPECT_EQ(Input::TakeEvents().size(), 1u);
    Input::ReleaseAll();
    const auto events = Input::TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerUp);
}

TEST_F(InputTest, KeyRepeatsAreMarkedAndReservedPointerIdsNeverClash) {
    Input::InjectKey(Key::Backspace, true);
    Input::InjectKey(Key::Backspace, true, true);
    Input::InjectKey(Key::Backspace, true);
    const auto events = Input::TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].repeat);
    EXPECT_TRUE(events[1].repeat);

    std::vector<int> ids = {Input::kMousePointerId};
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        ids.push_back(Input::KeyPointerId(static_cast<Key>(k)));
    }
    for (int b = 0; b < static_cast<int>(engine::GamepadButton::Count); ++b) {
        ids.push_back(Input::GamepadPointerId(static_cast<engine::GamepadButton>(b)));
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_LT(ids.back(), 0) << "fingers own the ids from 0 up";
}

TEST_F(InputTest, TiltComesFromTheAccelerometerThenKeysThenTheGamepad) {
    EXPECT_EQ(Input::CurrentTiltSource(), TiltSource::None);
    EXPECT_EQ(Input::Tilt(), 0.0f);

    Input::SetGamepadConnected(true);
    Input::InjectGamepadStick({0.1f, 0.0f});
    EXPECT_EQ(Input::Tilt(), 0.0f) << "inside the dead zone";
    Input::InjectGamepadStick({-1.0f, 0.0f});
    EXPECT_EQ(Input::CurrentTiltSource(), TiltSource::GamepadStick);
    EXPECT_FLOAT_EQ(Input::Tilt(), -0.75f);

    Input::InjectKey(Key::D, true);
    EXPECT_EQ(Input::CurrentTiltSource(), TiltSource::Keys);
    EXPECT_FLOAT_EQ(Input::Tilt(), 0.75f);
    Input::InjectKey(Key::Left, true);
    EXPECT_FLOAT_EQ(Input::Tilt(), 0.0f) << "both ways at once cancel";

    Input::SetAccelerometerPresent(true);
    Input::InjectAcceleration({0.3f, -0.9f, -0.1f});
    EXPECT_EQ(Input::CurrentTiltSource(), TiltSource::Accelerometer);
    EXPECT_FLOAT_EQ(Input::Tilt(), 0.3f);
}

}  // namespace
