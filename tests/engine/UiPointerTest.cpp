#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace {

using engine::Input;
using engine::PointerEvent;
using engine::SceneObject;
using engine::Vec2;

// Press and hold the way the game's touch controls do it: the first pointer to go down on (or
// slide onto) the control holds it, and only that pointer lifting or sliding off releases it.
class HoldControl : public engine::PointerHandler {
  public:
    void OnPointerDown(const PointerEvent& event) override { Press(event); }
    void OnPointerEnter(const PointerEvent& event) override { Press(event); }
    void OnPointerUp(const PointerEvent& event) override { Release(event); }
    void OnPointerLeave(const PointerEvent& event) override { Release(event); }

    bool held = false;
    int pointer = 0;

  private:
    void Press(const PointerEvent& event) {
        if (!held) {
            held = true;
            pointer = event.pointer_id;
        }
    }
    void Release(const PointerEvent& event) {
        if (held && event.pointer_id == pointer) {
            held = false;
        }
    }
};

class EventLog : public engine::PointerHandler {
  public:
    explicit EventLog(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const PointerEvent& e) override { Add("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Add("up", e); }
    void OnPointerEnter(const PointerEvent& e) override { Add("enter", e); }
    void OnPointerLeave(const PointerEvent& e) override { Add("leave", e); }

  private:
    void Add(const char* what, const PointerEvent& e) {
        log_.push_back(Object().Name() + " " + what + " " + std::to_string(e.pointer_id));
    }
    std::vector<std::string>& log_;
};

class UiPointerTest : public UiFixture {
  protected:
    HoldControl& Control(const std::string& name, Vec2 position) {
        return Widget(name, position, {200, 200}).AddScript<HoldControl>();
    }
    engine::Button& MakeButton(const std::string& name, Vec2 position, int& clicks) {
        auto& button = Widget(name, position, {200, 100}).AddComponent<engine::Button>();
        button.AddOnClick([&clicks] { ++clicks; });
        return button;
    }
    void Down(int id, Vec2 at) {
        Input::InjectPointerDown(id, at);
        host.Step();
    }
    void Move(int id, Vec2 at) {
        Input::InjectPointerMove(id, at);
        host.Step();
    }
    void Up(int id, Vec2 at) {
        Input::InjectPointerUp(id, at);
        host.Step();
    }
};

TEST_F(UiPointerTest, SecondFingerCannotReleaseAControlTheFirstHolds) {
    HoldControl& accelerator = Control("accelerator", {500, 0});
    const Vec2 on = Center(accelerator.Object());
    Down(0, on);
    Down(1, on + Vec2(10, 10));
    Up(1, on + Vec2(10, 10));
    EXPECT_TRUE(accelerator.held);
    EXPECT_EQ(accelerator.pointer, 0);
    Up(0, on);
    EXPECT_FALSE(accelerator.held);
}

TEST_F(UiPointerTest, SlidingAcrossControlsReleasesOneAndPressesTheNext) {
    HoldControl& left = Control("left", {-500, 0});
    HoldControl& right = Control("right", {-250, 0});
    HoldControl& accelerator = Control("accelerator", {500, 0});
    Down(3, Center(accelerator.Object()));
    Down(0, Center(left.Object()));
    EXPECT_TRUE(left.held);
    Move(0, Center(right.Object()));
    EXPECT_FALSE(left.held);
    EXPECT_TRUE(right.held);
    EXPECT_TRUE(accelerator.held) << "each control follows its own finger";
    Move(0, {640, 100});
    EXPECT_FALSE(right.held) << "sliding off into empty screen releases";
    Move(0, Center(right.Object()));
    Up(0, Center(right.Object()));
    EXPECT_FALSE(right.held);
    EXPECT_TRUE(accelerator.held);
}

TEST_F(UiPointerTest, EventsCarryPointerIdsInOrder) {
    std::vector<std::string> log;
    SceneObject& a = Widget("a", {-300, 0}, {200, 200});
    a.AddScript<EventLog>(log);
    SceneObject& b = Widget("b", {300, 0}, {200, 200});
    b.AddScript<EventLog>(log);
    Input::InjectPointerDown(7, Center(a));
    Input::InjectPointerMove(7, Center(b));
    Input::InjectPointerUp(7, Center(b));
    host.Step();
    // The widget a pointer went down on hears its up wherever it lifts.
    EXPECT_EQ(log, (std::vector<std::string>{"a enter 7", "a down 7", "a leave 7", "b enter 7",
                                             "a up 7", "b leave 7"}));
}

TEST_F(UiPointerTest, TopmostHitTargetTakesThePointer) {
    int back_clicks = 0;
    int front_clicks = 0;
    engine::Button& back = MakeButton("back", {0, 0}, back_clicks);
    engine::Button& front = MakeButton("front", {0, 0}, front_clicks);
    const Vec2 at = Center(back.Object());
    EXPECT_EQ(Ui().PointerTargetAt(at), front.GetComponent<engine::UiRect>());

    front.Object().SetActive(false);
    EXPECT_EQ(Ui().PointerTargetAt(at), back.GetComponent<engine::UiRect>());

    // A plain image on top hides the button from pointers; a text label does not.
    SceneObject& label = Widget("label", {0, 0}, {200, 100});
    label.GetComponent<engine::Image>()->SetEnabled(false);
    label.AddComponent<engine::Text>().SetText("Jugar");
    EXPECT_EQ(Ui().PointerTargetAt(at), back.GetComponent<engine::UiRect>());
    SceneObject& cover = Widget("cover", {0, 0}, {1920, 1080});
    EXPECT_EQ(Ui().PointerTargetAt(at), nullptr);
    Down(0, at);
    Up(0, at);
    EXPECT_EQ(back_clicks, 0);

    cover.GetComponent<engine::Image>()->SetRaycastTarget(false);
    Down(0, at);
    Up(0, at);
    EXPECT_EQ(back_clicks, 1);
    EXPECT_EQ(front_clicks, 0);
}

TEST_F(UiPointerTest, PressOnAChildReachesTheButtonAbove) {
    int clicks = 0;
    engine::Button& button = MakeButton("button", {0, 0}, clicks);
    SceneObject& icon = Widget("icon", {0, 0}, {50, 50}, &button.Object());
    Down(0, Center(icon));
    Up(0, Center(icon));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, ButtonsClickWhilePausedButNotWhenReleasedElsewhereOrNotInteractable) {
    int clicks = 0;
    engine::Button& button = MakeButton("continue", {0, 0}, clicks);
    runtime.GetClock().SetTimeScale(0.0f);
    const Vec2 at = Center(button.Object());
    Down(0, at);
    EXPECT_TRUE(button.IsPressed());
    Up(0, at);
    EXPECT_EQ(clicks, 1);

    Down(0, at);
    Move(0, {10, 10});
    EXPECT_FALSE(button.IsPressed());
    Up(0, {10, 10});
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    Down(0, at);
    Up(0, at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, BoundKeysPressControlsAsPointersOfTheirOwn) {
    HoldControl& accelerator = Control("accelerator", {500, 0});
    accelerator.Object()
        .AddComponent<engine::KeyBinding>()
        .AddKey(engine::Key::Up)
        .AddKey(engine::Key::W);
    Input::InjectKey(engine::Key::Up, true);
    host.Step();
    EXPECT_TRUE(accelerator.held);
    EXPECT_EQ(accelerator.pointer, Input::KeyPointerId(engine::Key::Up));
    // A finger tapping the held control, or a second bound key, does not release it.
    Down(0, Center(accelerator.Object()));
    Up(0, Center(accelerator.Object()));
    Input::InjectKey(engine::Key::W, true);
    Input::InjectKey(engine::Key::W, false);
    host.Step();
    EXPECT_TRUE(accelerator.held);
    Input::InjectKey(engine::Key::Up, false);
    host.Step();
    EXPECT_FALSE(accelerator.held);

    accelerator.Object().SetActive(false);
    Input::InjectKey(engine::Key::Up, true);
    host.Step();
    accelerator.Object().SetActive(true);
    EXPECT_FALSE(accelerator.held) << "a hidden control is not pressed by its key";
}

TEST_F(UiPointerTest, GamepadButtonsAndEscapePressTheirBoundButtons) {
    int pauses = 0;
    engine::Button& pause = MakeButton("pause", {800, 450}, pauses);
    pause.Object()
        .AddComponent<engine::KeyBinding>()
        .AddKey(engine::Key::Escape)
        .AddButton(engine::GamepadButton::Start);
    Input::InjectKey(engine::Key::Escape, true);
    host.Step();
    EXPECT_EQ(pauses, 0) << "a button clicks on release";
    Input::InjectKey(engine::Key::Escape, false);
    Input::InjectGamepadButton(engine::GamepadButton::Start, true);
    Input::InjectGamepadButton(engine::GamepadButton::Start, false);
    host.Step();
    EXPECT_EQ(pauses, 2);
}

TEST_F(UiPointerTest, EnterAndSpaceClickTheSelectedButtonAndTabMovesTheSelection) {
    int first = 0;
    int second = 0;
    engine::Button& a = MakeButton("first", {0, 200}, first);
    engine::Button& b = MakeButton("second", {0, -200}, second);
    Input::InjectKey(engine::Key::Enter, true);
    host.Step();
    EXPECT_EQ(first + second, 0) << "nothing is selected yet";

    a.Select();
    Input::InjectKey(engine::Key::Enter, false);
    Input::InjectKey(engine::Key::Enter, true);
    host.Step();
    EXPECT_EQ(first, 1);
    Input::InjectKey(engine::Key::Tab, true);
    Input::InjectKey(engine::Key::Space, true);
    host.Step();
    EXPECT_EQ(Ui().Selected(), &b);
    EXPECT_EQ(second, 1);
}

TEST_F(UiPointerTest, WidgetsHiddenOrDestroyedMidPressHearNothingMore) {
    std::vector<std::string> log;
    SceneObject& a = Widget("a", {0, 0}, {200, 200});
    a.AddScript<EventLog>(log);
    SceneObject& b = Widget("b", {400, 0}, {200, 200});
    b.AddScript<EventLog>(log);
    Down(0, Center(a));
    Down(1, Center(b));
    a.SetActive(false);
    Scene().Destroy(b);
    host.Step();
    Up(0, {640, 360});
    Up(1, {900, 360});
    EXPECT_EQ(log, (std::vector<std::string>{"a enter 0", "a down 0", "b enter 1", "b down 1"}));
}

}  // namespace
