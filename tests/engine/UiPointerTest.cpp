/*
 * Drives pointers, keys and gamepad through the UI and checks which widgets react. Input is
 * injected into the static Input class, which the fixture resets around each test; a host step
 * then delivers it in order as pointer events, button clicks or selection moves. HoldControl and
 * EventLog receive the events as scripts, while buttons count clicks through a callback. Several
 * injections before one step arrive together, so the helpers that step after each one matter where
 * a test checks the state in between. Positions given to Input are screen pixels, while widgets
 * are placed in canvas units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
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
    // A pointer going down on a control sends enter and then down, so Press runs twice for one
    // touch; the second call finds the control held and changes nothing.
    void OnPointerDown(const PointerEvent& event) override { Press(event); }
    void OnPointerEnter(const PointerEvent& event) override { Press(event); }
    void OnPointerUp(const PointerEvent& event) override { Release(event); }
    void OnPointerLeave(const PointerEvent& event) override { Release(event); }

    bool held = false;
    // Meaningful only while held is true; a release leaves the last id in place.
    int pointer = 0;

  private:
    void Press(const PointerEvent& event) {
        // A second pointer is ignored rather than queued: if the first one lifts while the second
        // still rests on the control, held becomes false.
        if (!held) {
            held = true;
            pointer = event.pointer_id;
        }
    }
    void Release(const PointerEvent& event) {
        // Needs the id check because other pointers may touch and leave the same control. A leave
        // after an up finds held already false and does nothing.
        if (held && event.pointer_id == pointer) {
            held = false;
        }
    }
};

// Writes each event as widget, kind and pointer id, such as "a down 7". Several widgets can share
// one list, which shows the order of events between them.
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
    // A reference to the test's own list, which must still exist whenever an event arrives.
    std::vector<std::string>& log_;
};

class UiPointerTest : public UiFixture {
  protected:
    // 200 canvas units make the control 133 pixels wide on the fixture's screen, so points up to
    // 66 pixels from its centre hit it.
    HoldControl& Control(const std::string& name, Vec2 position) {
        return Widget(name, position, {200, 200}).AddScript<HoldControl>();
    }
    engine::Button& MakeButton(const std::string& name, Vec2 position, int& clicks) {
        auto& button = Widget(name, position, {200, 100}).AddComponent<engine::Button>();
        // The callback holds a reference to the caller's counter, so the counter must outlive the
        // last click.
        button.AddOnClick([&clicks] { ++clicks; });
        return button;
    }
    // Down, Move and Up each step the host once, so the UI has handled the event before the next
    // line reads any state.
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
    // Ten pixels from the centre is still well inside the control, so this finger presses the same
    // one.
    Down(1, on + Vec2(10, 10));
    Up(1, on + Vec2(10, 10));
    EXPECT_TRUE(accelerator.held);
    // The first finger must remain the owner; had the second taken over, its lift would have
    // released the control.
    EXPECT_EQ(accelerator.pointer, 0);
    Up(0, on);
    EXPECT_FALSE(accelerator.held);
}

TEST_F(UiPointerTest, SlidingAcrossControlsReleasesOneAndPressesTheNext) {
    HoldControl& left = Control("left", {-500, 0});
    HoldControl& right = Control("right", {-250, 0});
    HoldControl& accelerator = Control("accelerator", {500, 0});
    // A third control stays held by its own finger throughout, to show that the slide of finger 0
    // does not disturb it.
    Down(3, Center(accelerator.Object()));
    Down(0, Center(left.Object()));
    EXPECT_TRUE(left.held);
    Move(0, Center(right.Object()));
    EXPECT_FALSE(left.held);
    EXPECT_TRUE(right.held);
    EXPECT_TRUE(accelerator.held) << "each control follows its own finger";
    // The left control ends at x 373 and the right one at 540, so x 640 lies outside both, and
    // short of the accelerator, which begins near 907.
    Move(0, {640, 100});
    EXPECT_FALSE(right.held) << "sliding off into empty screen releases";
    // Sliding back on presses the control again through its enter event, and this time the lift
    // releases it.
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
    // Three injections share one step, so the log also shows that none is dropped or merged.
    // Widget b gets an enter and a leave but no up, since the press did not start there.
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
    // Made later under the same parent and in the same place, so it is drawn over the first button
    // and is hit first.
    engine::Button& front = MakeButton("front", {0, 0}, front_clicks);
    const Vec2 at = Center(back.Object());
    EXPECT_EQ(Ui().PointerTargetAt(at), front.GetComponent<engine::UiRect>());

    front.Object().SetActive(false);
    EXPECT_EQ(Ui().PointerTargetAt(at), back.GetComponent<engine::UiRect>());

    // A plain image on top hides the button from pointers; a text label does not.
    SceneObject& label = Widget("label", {0, 0}, {200, 100});
    // Widget gives each object an image, which would take the pointer itself. With it disabled,
    // only the text is left on top of the button.
    label.GetComponent<engine::Image>()->SetEnabled(false);
    label.AddComponent<engine::Text>().SetText("Jugar");
    EXPECT_EQ(Ui().PointerTargetAt(at), back.GetComponent<engine::UiRect>());
    SceneObject& cover = Widget("cover", {0, 0}, {1920, 1080});
    // The cover has no handler and neither has the canvas above it, so the hit ends with no target
    // instead of falling through to the button behind.
    EXPECT_EQ(Ui().PointerTargetAt(at), nullptr);
    Down(0, at);
    Up(0, at);
    EXPECT_EQ(back_clicks, 0);

    // Still drawn, but no longer hit, so the press reaches the button again. The front button
    // stays inactive and gets no click.
    cover.GetComponent<engine::Image>()->SetRaycastTarget(false);
    Down(0, at);
    Up(0, at);
    EXPECT_EQ(back_clicks, 1);
    EXPECT_EQ(front_clicks, 0);
}

TEST_F(UiPointerTest, PressOnAChildReachesTheButtonAbove) {
    int clicks = 0;
    engine::Button& button = MakeButton("button", {0, 0}, clicks);
    // The icon's image is what the pointer hits. Having no handler of its own, it passes the press
    // up to its parent, the button.
    SceneObject& icon = Widget("icon", {0, 0}, {50, 50}, &button.Object());
    Down(0, Center(icon));
    Up(0, Center(icon));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, ButtonsClickWhilePausedButNotWhenReleasedElsewhereOrNotInteractable) {
    int clicks = 0;
    engine::Button& button = MakeButton("continue", {0, 0}, clicks);
    // With the clock stopped no game time passes, yet a step must still deliver input, or a pause
    // menu could not be used.
    runtime.GetClock().SetTimeScale(0.0f);
    const Vec2 at = Center(button.Object());
    Down(0, at);
    EXPECT_TRUE(button.IsPressed());
    Up(0, at);
    EXPECT_EQ(clicks, 1);

    Down(0, at);
    // (10, 10) is near the top left of the screen, far from the centred button. Sliding off ends
    // the pressed look, and the lift out there does not click.
    Move(0, {10, 10});
    EXPECT_FALSE(button.IsPressed());
    Up(0, {10, 10});
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    Down(0, at);
    Up(0, at);
    // The count is still the one from the first press: a button that is not interactable takes the
    // press without clicking.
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
    // A bound key acts as a pointer with an id of its own, so the ownership rule in HoldControl
    // covers keys as it does fingers.
    EXPECT_EQ(accelerator.pointer, Input::KeyPointerId(engine::Key::Up));
    // A finger tapping the held control, or a second bound key, does not release it.
    Down(0, Center(accelerator.Object()));
    Up(0, Center(accelerator.Object()));
    // Pressed and released within one step. Both events reach the control under the id of W, which
    // does not own the hold.
    Input::InjectKey(engine::Key::W, true);
    Input::InjectKey(engine::Key::W, false);
    host.Step();
    EXPECT_TRUE(accelerator.held);
    Input::InjectKey(engine::Key::Up, false);
    host.Step();
    EXPECT_FALSE(accelerator.held);

    accelerator.Object().SetActive(false);
    // The key goes down while the control is inactive, so the press is lost rather than kept for
    // when the control shows again.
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
    // The Escape release completes one click, and Start pressed and released in the same step
    // makes the second. Each binding works as a separate pointer, so neither disturbs the other.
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
    // Leaves Enter down, which is why the key is released below before it is pressed again.
    Input::InjectKey(engine::Key::Enter, true);
    host.Step();
    EXPECT_EQ(first + second, 0) << "nothing is selected yet";

    a.Select();
    Input::InjectKey(engine::Key::Enter, false);
    // A new press of Enter clicks the selected button at once, without waiting for the release as
    // a bound key does.
    Input::InjectKey(engine::Key::Enter, true);
    host.Step();
    EXPECT_EQ(first, 1);
    // Both keys arrive in one step and are handled in order: Tab moves the selection to the second
    // button, and Space then clicks that one.
    Input::InjectKey(engine::Key::Tab, true);
    Input::InjectKey(engine::Key::Space, true);
    host.Step();
    EXPECT_EQ(Ui().Selected(), &b);
    EXPECT_EQ(second, 1);
}

TEST_F(UiPointerTest, WidgetsHiddenMidPressHearThePointerLeaveAndDestroyedOnesNothing) {
    std::vector<std::string> log;
    SceneObject& a = Widget("a", {0, 0}, {200, 200});
    a.AddScript<EventLog>(log);
    SceneObject& b = Widget("b", {400, 0}, {200, 200});
    b.AddScript<EventLog>(log);
    Down(0, Center(a));
    Down(1, Center(b));
    // Hiding ends the press with a leave, so a control that holds on to its pointer can let go.
    // The destroyed widget hears nothing, not even the up injected below for its pointer.
    a.SetActive(false);
    Scene().Destroy(b);
    Input::InjectPointerUp(1, Center(b));
    host.Step();
    // Lifts over the place where a was, but a is hidden and its press has already ended, so no up
    // is logged.
    Up(0, {640, 360});
    a.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a enter 0", "a down 0", "b enter 1", "b down 1",
                                             "a leave 0"}));
}

TEST_F(UiPointerTest, AControlHiddenWhileHeldIsNotHeldWhenItShowsAgain) {
    HoldControl& right = Control("right", {-250, 0});
    right.Object().AddComponent<engine::KeyBinding>().AddKey(engine::Key::Right);
    HoldControl& left = Control("left", {-500, 0});
    // One control is held by a finger and the other by a key, so both ways of pressing are
    // covered.
    left.Object().AddComponent<engine::KeyBinding>().AddKey(engine::Key::Left);
    Down(0, Center(right.Object()));
    Input::InjectKey(engine::Key::Left, true);
    host.Step();
    // Checked first, because the expectations at the end would also pass if nothing had ever been
    // held.
    ASSERT_TRUE(right.held);
    ASSERT_TRUE(left.held);
    // The player switches to another control scheme while holding both.
    right.Object().SetActive(false);
    left.Object().SetActive(false);
    // Both are let go while the controls are hidden and cannot hear it, so held is cleared only if
    // hiding itself sends the leave.
    Up(0, Center(right.Object()));
    Input::InjectKey(engine::Key::Left, false);
    host.Step();
    right.Object().SetActive(true);
    left.Object().SetActive(true);
    host.Step();
    EXPECT_FALSE(right.held);
    EXPECT_FALSE(left.held);
}

TEST_F(UiPointerTest, TwoFingersClickTwoButtonsAndOnlyAPressThatStartedOnAButtonClicksIt) {
    int left_clicks = 0;
    int right_clicks = 0;
    engine::Button& left = MakeButton("left", {-400, 0}, left_clicks);
    engine::Button& right = MakeButton("right", {400, 0}, right_clicks);
    const Vec2 on_left = Center(left.Object());
    const Vec2 on_right = Center(right.Object());
    Down(0, on_left);
    Down(1, on_right);
    // Both buttons are pressed at the same time, so the pressed state has to be kept for each
    // pointer and not once for the whole UI.
    EXPECT_TRUE(left.IsPressed());
    EXPECT_TRUE(right.IsPressed());
    Up(1, on_right);
    EXPECT_EQ(right_clicks, 1);
    EXPECT_TRUE(left.IsPressed()) << "the other finger still holds its button";

    // Sliding off shows the button released; sliding back on and lifting still clicks.
    Move(0, {640, 650});
    EXPECT_FALSE(left.IsPressed());
    Move(0, on_left);
    EXPECT_TRUE(left.IsPressed());
    Up(0, on_left);
    EXPECT_EQ(left_clicks, 1);

    // A finger that went down elsewhere and lifts on a button does not click it, nor does a
    // finger that went down on one button and lifts on the other.
    Down(2, {640, 650});
    Move(2, on_left);
    Up(2, on_left);
    Down(3, on_right);
    // The press began on the right button, so lifting here clicks neither: not the left one, where
    // it ends, nor the right one, which it has left.
    Move(3, on_left);
    Up(3, on_left);
    EXPECT_EQ(left_clicks, 1);
    EXPECT_EQ(right_clicks, 1);
    EXPECT_FALSE(left.IsPressed());
    EXPECT_FALSE(right.IsPressed());
}

// Random pointer, key, visibility and screen-size sequences with broken positions and unknown
// pointer ids. Whatever happens in between, once every pointer and key is up nothing is held and
// the buttons still click.
TEST_F(UiPointerTest, OddSequencesNeverCrashAndLeaveNothingHeld) {
    std::vector<HoldControl*> controls = {&Control("left", {-500, -200}),
                                          &Control("right", {-250, -200}),
                                          &Control("accelerator", {500, -200})};
    // The other two controls have no key and are reached only by pointers.
    controls[0]->Object().AddComponent<engine::KeyBinding>().AddKey(engine::Key::Left);
    int clicks = 0;
    engine::Button& pause = MakeButton("pause", {0, 300}, clicks);
    pause.Object().AddComponent<engine::KeyBinding>().AddKey(engine::Key::Escape);
    // Null while the extra button does not exist. One branch below creates it and later destroys
    // it, possibly in the middle of a press.
    engine::SceneObject* doomed = nullptr;

    // A fixed seed makes a failing run repeatable with the same build. Another standard library
    // may draw different numbers, as the distribution's algorithm is not fixed by the standard.
    std::mt19937 random(20261223);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto somewhere = [&]() -> Vec2 {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // One draw in thirty gives a position that is not a number, one a point far off the
        // screen, and one the pause button. The rest fall around a control.
        switch (pick(0, 29)) {
            case 0:
                return {nan, 10.0f};
            case 1:
                return {-5000.0f, 1e9f};
            case 2:
                return Center(pause.Object());
            default:
                // Offsets go up to 120 pixels each way. On a 1280-pixel screen a control reaches
                // 66 pixels from its centre, so many miss; at 2400 it reaches 125 and all hit.
                return Center(controls[static_cast<size_t>(pick(0, 2))]->Object()) +
                       Vec2(static_cast<float>(pick(-120, 120)),
                            static_cast<float>(pick(-120, 120)));
        }
    };
    for (int step = 0; step < 3000; ++step) {
        // Pointers are not tracked here, so a move or an up may come for an id that never went
        // down, and a down may repeat.
        const int id = pick(-2, 4);
        switch (pick(0, 11)) {
            case 0:
            case 1:
                Input::InjectPointerDown(id, somewhere());
                break;
            case 2:
            case 3:
            case 4:
                Input::InjectPointerMove(id, somewhere());
                break;
            case 5:
            case 6:
                Input::InjectPointerUp(id, somewhere());
                break;
            case 7:
                // Left belongs to the first control and Escape to the pause button. Up and down
                // are drawn at random, so a key may be pressed twice or released without a press.
                Input::InjectKey(pick(0, 1) ? engine::Key::Left : engine::Key::Escape,
                                 pick(0, 1) == 1);
                break;
            case 8: {
                engine::SceneObject& object = controls[static_cast<size_t>(pick(0, 2))]->Object();
                // Shows or hides a control whatever it is doing, so one may vanish while held and
                // return later.
                object.SetActive(!object.ActiveSelf());
                break;
            }
            case 9:
                if (doomed == nullptr) {
                    // It reaches up to y 150, while the pause button starts at 250, so one left
                    // over after the loop does not cover that button in the final clicks.
                    doomed = &Widget("doomed", {0, 0}, {300, 300});
                    doomed->AddComponent<engine::Button>();
                } else {
                    Scene().Destroy(*doomed);
                    doomed = nullptr;
                }
                break;
            case 10:
                // Width and height are drawn separately, giving four screens. Widgets move in
                // pixels under pointers that are already down.
                engine::Screen::SetSize(pick(0, 1) ? 1280 : 2400, pick(0, 1) ? 720 : 1080);
                break;
            default:
                runtime.GetClock().SetTimeScale(pick(0, 1) ? 0.0f : 1.0f);
                // Runs about once in twelve rounds, so a single step usually handles a batch of
                // mixed events, with the clock running or stopped.
                host.Step();
                break;
        }
    }
    for (HoldControl* control : controls) {
        // All are shown before the release, so a hold left over from a hidden spell would be seen
        // by the checks below.
        control->Object().SetActive(true);
    }
    Input::ReleaseAll();
    host.Step();
    for (HoldControl* control : controls) {
        EXPECT_FALSE(control->held) << control->Object().Name();
    }
    EXPECT_FALSE(pause.IsPressed());

    // The loop may have clicked the button any number of times, so only the difference counts.
    const int before = clicks;
    Down(0, Center(pause.Object()));
    Up(0, Center(pause.Object()));
    EXPECT_EQ(clicks, before + 1);
    Down(0, Center(controls[2]->Object()));
    // Letting everything go must not leave a control dead: a fresh press still takes hold.
    EXPECT_TRUE(controls[2]->held);
}

TEST_F(UiPointerTest, ArrowsAndTheStickMoveTheSelectionWhichShowsOnceKeysChoseIt) {
    int first = 0;
    int second = 0;
    engine::Button& a = MakeButton("first", {0, 200}, first);
    engine::Button& b = MakeButton("second", {0, -200}, second);
    // Finds the colour of the first quad covering the button's centre in a newly built draw list.
    // Transparent black means that nothing was drawn there.
    auto drawn_colour = [&](const engine::Button& button) {
        const engine::UiDrawList& list = Ui().BuildDrawList();
        const engine::Vec2 at = Center(button.Object());
        for (const engine::UiQuad& quad : list.Quads()) {
            if (quad.corners[0].x < at.x && quad.corners[2].x > at.x && quad.corners[0].y < at.y &&
                quad.corners[2].y > at.y) {
                return quad.color;
            }
        }
        return engine::Color{0, 0, 0, 0};
    };
    // Taken before anything is selected, as the colour without a highlight. Both buttons have the
    // same image and can be compared with it.
    const engine::Color plain = drawn_colour(a);

    Input::InjectKey(engine::Key::Down, true);
    host.Step();
    // With nothing selected, the first arrow press picks a button rather than moving on from one;
    // here it is the upper one.
    EXPECT_EQ(Ui().Selected(), &a);
    EXPECT_NE(drawn_colour(a), plain) << "the selection shows";
    EXPECT_EQ(drawn_colour(b), plain);
    Input::SetGamepadConnected(true);
    // A stick pushed fully down counts as one move, from the upper button to the lower one.
    Input::InjectGamepadStick({0.0f, -1.0f});
    host.Step();
    EXPECT_EQ(Ui().Selected(), &b);
    Input::InjectGamepadButton(engine::GamepadButton::A, true);
    // The pad's A clicks the selected button when it goes down, as Enter does.
    host.Step();
    EXPECT_EQ(second, 1);

    // Clicking with a pointer selects without showing it.
    Down(0, Center(a.Object()));
    Up(0, Center(a.Object()));
    EXPECT_EQ(Ui().Selected(), &a);
    // The selection was last made by a pointer, so it is kept for the next key but no longer
    // drawn.
    EXPECT_EQ(drawn_colour(a), plain);
    EXPECT_EQ(first, 1);

    // Bound to a control, Up presses it instead of moving the selection.
    HoldControl& accelerator = Control("accelerator", {500, 0});
    accelerator.Object().AddComponent<engine::KeyBinding>().AddKey(engine::Key::Up);
    Input::InjectKey(engine::Key::Up, true);
    host.Step();
    EXPECT_TRUE(accelerator.held);
    // The binding uses the key up, so the selection stays where the click left it.
    EXPECT_EQ(Ui().Selected(), &a);
}

TEST_F(UiPointerTest, LosingFocusLetsEverythingGoWithoutClicking) {
    int clicks = 0;
    engine::Button& pause = MakeButton("pause", {0, 0}, clicks);
    pause.Object().AddComponent<engine::KeyBinding>().AddKey(engine::Key::Escape);
    HoldControl& accelerator = Control("accelerator", {500, 0});
    accelerator.Object().AddComponent<engine::KeyBinding>().AddButton(
        engine::GamepadButton::RightTrigger);
    // The mouse and Escape hold the pause button together, so two presses have to end without a
    // click.
    Down(Input::kMousePointerId, Center(pause.Object()));
    Input::InjectKey(engine::Key::Escape, true);
    Input::SetGamepadConnected(true);
    Input::InjectGamepadButton(engine::GamepadButton::RightTrigger, true);
    host.Step();
    ASSERT_TRUE(pause.IsPressed());
    ASSERT_TRUE(accelerator.held);
    // Unlike an ordinary lift, which would click the button, this lets pointers, keys and gamepad
    // buttons go as cancelled presses.
    Input::ReleaseAll();
    host.Step();
    EXPECT_FALSE(pause.IsPressed());
    EXPECT_FALSE(accelerator.held);
    EXPECT_EQ(clicks, 0);
    // The state that can be polled has to be cleared as well, or code that asks Input directly
    // would still see the mouse and the key down.
    EXPECT_FALSE(Input::IsPointerDown(Input::kMousePointerId));
    EXPECT_FALSE(Input::IsKeyDown(engine::Key::Escape));
}

}  // namespace

namespace {

// A form over a screen: while it shows, nothing of the screen below can be worked, by pointer,
// bound key or selection; once it goes, the screen works as before.
TEST_F(UiPointerTest, ACanvasThatBlocksInputBelowTakesPointersKeysAndTheSelection) {
    int below_clicks = 0;
    int back_clicks = 0;
    int form_clicks = 0;
    engine::Button& below = MakeButton("below", {-600, 300}, below_clicks);
    engine::Button& back = MakeButton("back", {600, 300}, back_clicks);
    back.Object().AddComponent<engine::KeyBinding>().AddKey(engine::Key::Escape);
    // Selected before the form appears, so the Enter press further down has a target that the form
    // must keep it from.
    below.Select();

    engine::SceneObject& form_root = Scene().CreateObject("Form");
    auto& form_canvas = form_root.AddComponent<engine::Canvas>();
    form_canvas.SetSortOrder(10);
    // The form's button overlaps neither button below, so it is this setting that keeps the
    // pointer from them and not a hit on something in front.
    form_canvas.SetBlocksInputBelow(true);
    auto& accept =
        Widget("accept", {0, -300}, {200, 100}, &form_root).AddComponent<engine::Button>();
    accept.AddOnClick([&form_clicks] { ++form_clicks; });
    host.Step();

    Down(0, Center(below.Object()));
    Up(0, Center(below.Object()));
    // The key is pressed and released in full, because a bound button clicks only on release; a
    // press alone would prove nothing.
    Input::InjectKey(engine::Key::Escape, true);
    host.Step();
    Input::InjectKey(engine::Key::Escape, false);
    Input::InjectKey(engine::Key::Enter, true);
    host.Step();
    Input::InjectKey(engine::Key::Enter, false);
    host.Step();
    EXPECT_EQ(below_clicks, 0) << "neither the pointer nor the selection reach below";
    EXPECT_EQ(back_clicks, 0) << "the bound key does not reach below";
    // The selection starts on a button below the form and must go to the form's own, passing over
    // the other button below.
    Input::InjectKey(engine::Key::Tab, true);
    host.Step();
    Input::InjectKey(engine::Key::Tab, false);
    host.Step();
    EXPECT_EQ(Ui().Selected(), &accept) << "the selection moves among the form's buttons";
    Input::InjectKey(engine::Key::Enter, true);
    host.Step();
    EXPECT_EQ(form_clicks, 1);

    // Hiding the form's root is enough to lift the block; the sort order and the setting stay as
    // they are.
    form_root.SetActive(false);
    Input::InjectKey(engine::Key::Escape, true);
    host.Step();
    Input::InjectKey(engine::Key::Escape, false);
    host.Step();
    Down(0, Center(below.Object()));
    Up(0, Center(below.Object()));
    // One click each, from the input after the form went. What was tried while it showed must not
    // be delivered late.
    EXPECT_EQ(back_clicks, 1);
    EXPECT_EQ(below_clicks, 1);
}

}  // namespace
