/*
 * Keeps one shared record of what the player holds and turns changes to it into a queue of events.
 * The press and release calls compare the new reading with the stored one, drop it if nothing
 * changes, and otherwise update the state and hand an event to Push. Tilt, hover and the raw stick
 * position are stored without an event of their own and read through the getters. BeginFrame has
 * to run before each game frame, because TakeEvents judges an event's age by that count.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A frame without a user interface to take the events must not let them pile up.
constexpr size_t kMaxQueuedEvents = 1024;
// In g. HelpText quotes the same 0.75, so the two must change together.
constexpr float kKeyTilt = 0.75f;
constexpr float kStickDeadZone = 0.15f;
constexpr float kStickFullTilt = 0.75f;
// The stick's direction buttons, with some slack so a stick held near half way does not chatter.
constexpr float kStickPressed = 0.5f;
// Between 0.4 and 0.5 a direction keeps its state: a stick easing from 0.6 to 0.45 stays pressed,
// one rising from 0 to 0.45 stays released.
constexpr float kStickReleased = 0.4f;
// Ids count downwards from the base. The 50 keys take -100 to -149 and the gamepad buttons start
// at -200, so the ranges stay apart while there are at most 100 keys.
constexpr int kKeyPointerBase = -100;
constexpr int kGamepadPointerBase = -200;

struct InputState {
    std::map<int, Vec2> pointers;
    // Platform finger number to pointer id; the position itself lives in `pointers` under that id.
    std::map<std::int64_t, int> fingers;
    std::array<bool, static_cast<size_t>(Key::Count)> keys{};
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttons{};
    Vec2 stick{0.0f};
    bool gamepad_connected = false;
    // Gravity straight down the screen, so the tilt, which is the x component, starts level.
    Vec3 acceleration{0.0f, -1.0f, 0.0f};
    bool accelerometer_present = false;
    bool text_input_wanted = false;
    std::optional<Vec2> mouse_hover;
    // Set while everything is let go at once: the releases then cancel rather than click.
    bool canceling = false;
    std::deque<InputEvent> queue;
    // Game frames begun, counted by the host.
    std::uint64_t frame = 0;
};

// Built on first use, so input can be injected during start-up whatever the order of static
// initialisation.
InputState& State() {
    static InputState state;
    return state;
}

std::uint64_t CurrentFrame() {
    return State().frame;
}

// Every event passes through here to get its frame and cancel mark. When the queue is full the
// oldest event gives way, so the latest releases still get in.
void Push(InputEvent event) {
    event.frame = CurrentFrame();
    event.canceled = State().canceling;
    auto& queue = State().queue;
    if (queue.size() >= kMaxQueuedEvents) {
        queue.pop_front();
    }
    queue.push_back(std::move(event));
}

void PushPointer(InputEvent::Type type, int id, Vec2 position) {
    InputEvent event;
    event.type = type;
    event.pointer_id = id;
    event.position = position;
    Push(std::move(event));
}

// A negative value turns into a huge size_t, so one comparison rejects both ends, and Key::Count
// as well.
bool ValidKey(Key key) {
    return static_cast<size_t>(key) < static_cast<size_t>(Key::Count);
}

bool ValidButton(GamepadButton button) {
    return static_cast<size_t>(button) < static_cast<size_t>(GamepadButton::Count);
}

// With ids 0 and 2 down the next finger gets 1. The mouse has a negative id and never takes a
// finger's place.
int LowestFreeFingerId() {
    int id = 0;
    while (State().pointers.contains(id)) {
        ++id;
    }
    return id;
}

bool Held(Key key) {
    return State().keys[static_cast<size_t>(key)];
}

bool TiltingRight() {
    return Held(Key::Right) || Held(Key::D);
}

bool TiltingLeft() {
    return Held(Key::Left) || Held(Key::A);
}

float KeyTilt() {
    return (TiltingRight() ? kKeyTilt : 0.0f) - (TiltingLeft() ? kKeyTilt : 0.0f);
}

// The stick's reading with the dead zone taken out, still reaching 1 at full deflection.
float BeyondDeadZone(float value) {
    if (std::abs(value) <= kStickDeadZone) {
        return 0.0f;
    }
    // Rescales what lies beyond the dead zone, so the output grows from 0 without a jump: 0.575
    // gives (0.575 - 0.15) / 0.85 = 0.5, and -1 stays -1.
    return std::copysign((std::abs(value) - kStickDeadZone) / (1.0f - kStickDeadZone), value);
}

float StickTilt() {
    return BeyondDeadZone(State().stick.x) * kStickFullTilt;
}

bool ButtonHeld(GamepadButton button) {
    return State().buttons[static_cast<size_t>(button)];
}

// -1, 0 or 1 from a pair of opposite controls.
float Pair(bool negative, bool positive) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// `deflection` is measured towards this button's direction, so it is negative when the stick
// points the other way, which releases the button.
void UpdateStickButton(GamepadButton button, float deflection) {
    const bool held = ButtonHeld(button);
    if (!held && deflection >= kStickPressed) {
        Input::InjectGamepadButton(button, true);
    } else if (held && deflection < kStickReleased) {
        Input::InjectGamepadButton(button, false);
    }
}

bool FinitePosition(Vec2 position, const char* what) {
    if (math::IsFinite(position)) {
        return true;
    }
    Log::Warning(std::string("input: pointer ") + what +
                 " at a position that is not a number; ignored");
    return false;
}

}  // namespace

int Input::KeyPointerId(Key key) {
    return kKeyPointerBase - static_cast<int>(key);
}

int Input::GamepadPointerId(GamepadButton button) {
    return kGamepadPointerBase - static_cast<int>(button);
}

void Input::InjectPointerDown(int id, Vec2 position) {
    if (!FinitePosition(position, "down")) {
        return;
    }
    // try_emplace leaves an existing entry alone, so a second down neither moves the pointer nor
    // queues an event.
    auto [it, inserted] = State().pointers.try_emplace(id, position);
    if (inserted) {
        PushPointer(InputEvent::Type::PointerDown, id, position);
    }
}

void Input::InjectPointerMove(int id, Vec2 position) {
    auto it = State().pointers.find(id);
    // The finite check comes last, so a broken position logs a warning only for a pointer that is
    // down.
    if (it != State().pointers.end() && it->second != position &&
        FinitePosition(position, "move")) {
        it->second = position;
        PushPointer(InputEvent::Type::PointerMove, id, position);
    }
}

void Input::InjectPointerUp(int id, Vec2 position) {
    auto it = State().pointers.find(id);
    if (it == State().pointers.end()) {
        return;
    }
    // A lift at a broken position still lifts, where the pointer was last seen.
    const bool finite = math::IsFinite(position);
    // Copied before the erase, which invalidates `it`.
    const Vec2 at = finite ? position : it->second;
    State().pointers.erase(it);
    PushPointer(InputEvent::Type::PointerUp, id, at);
}

void Input::InjectTouchDown(std::int64_t finger, Vec2 position) {
    auto& fingers = State().fingers;
    if (fingers.contains(finger)) {
        return;
    }
    const int id = LowestFreeFingerId();
    fingers[finger] = id;
    InjectPointerDown(id, position);
}

void Input::InjectTouchMove(std::int64_t finger, Vec2 position) {
    auto it = State().fingers.find(finger);
    if (it != State().fingers.end()) {
        InjectPointerMove(it->second, position);
    }
}

void Input::InjectTouchUp(std::int64_t finger, Vec2 position) {
    auto it = State().fingers.find(finger);
    if (it != State().fingers.end()) {
        const int id = it->second;
        // The finger is forgotten before its pointer is lifted; later moves or ups with this
        // number do nothing until it touches again.
        State().fingers.erase(it);
        InjectPointerUp(id, position);
    }
}

void Input::InjectKey(Key key, bool down, bool repeat) {
    if (!ValidKey(key)) {
        return;
    }
    bool& held = State().keys[static_cast<size_t>(key)];
    // A repeat counts only for a key already held. If the first press was missed, the repeat
    // arrives as an ordinary KeyDown with `repeat` false.
    const bool repeating = down && held && repeat;
    if (held == down && !repeating) {
        return;
    }
    held = down;
    InputEvent event;
    event.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    event.key = key;
    // The id travels with the event only; the key is not added to `pointers`, so PointerCount does
    // not include it.
    event.pointer_id = KeyPointerId(key);
    event.repeat = repeating;
    Push(std::move(event));
}

void Input::InjectGamepadButton(GamepadButton button, bool down) {
    if (!ValidButton(button)) {
        return;
    }
    bool& held = State().buttons[static_cast<size_t>(button)];
    if (held == down) {
        return;
    }
    held = down;
    InputEvent event;
    event.type = down ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp;
    event.button = button;
    event.pointer_id = GamepadPointerId(button);
    Push(std::move(event));
}

void Input::InjectGamepadStick(Vec2 stick) {
    if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) {
        return;
    }
    const Vec2 clamped = glm::clamp(stick, Vec2(-1.0f), Vec2(1.0f));
    State().stick = clamped;
    // Each axis feeds two opposite buttons with opposite signs: x = -0.7 gives StickLeft 0.7 and
    // StickRight -0.7, so one is pressed and the other let go.
    UpdateStickButton(GamepadButton::StickLeft, -clamped.x);
    UpdateStickButton(GamepadButton::StickRight, clamped.x);
    UpdateStickButton(GamepadButton::StickDown, -clamped.y);
    UpdateStickButton(GamepadButton::StickUp, clamped.y);
}

void Input::SetGamepadConnected(bool connected) {
    State().gamepad_connected = connected;
    if (!connected) {
        State().canceling = true;
        // Centring the stick releases its direction buttons and clears the reading that Axis and
        // StickTilt use; the loop then releases the remaining buttons. Both run while `canceling`
        // is set, so none of the releases clicks.
        InjectGamepadStick(Vec2(0.0f));
        for (size_t i = 0; i < State().buttons.size(); ++i) {
            InjectGamepadButton(static_cast<GamepadButton>(i), false);
        }
        State().canceling = false;
    }
}

void Input::InjectAcceleration(Vec3 g) {
    if (math::IsFinite(g)) {
        State().acceleration = g;
    }
}

void Input::SetAccelerometerPresent(bool present) {
    State().accelerometer_present = present;
}

void Input::InjectText(std::string_view utf8) {
    if (utf8.empty()) {
        return;
    }
    InputEvent event;
    event.type = InputEvent::Type::Text;
    event.text = std::string(utf8);
    Push(std::move(event));
}

void Input::ReleaseAll() {
    State().canceling = true;
    while (!State().pointers.empty()) {
        // A copy, because InjectPointerUp erases the entry. That erase is also what ends the loop.
        const auto [id, position] = *State().pointers.begin();
        InjectPointerUp(id, position);
    }
    // Fingers still on the glass lose their mapping, so their later moves and lifts are ignored.
    State().fingers.clear();
    for (size_t i = 0; i < State().keys.size(); ++i) {
        InjectKey(static_cast<Key>(i), false);
    }
    for (size_t i = 0; i < State().buttons.size(); ++i) {
        InjectGamepadButton(static_cast<GamepadButton>(i), false);
    }
    State().canceling = false;
}

void Input::InjectMouseHover(Vec2 position) {
    if (math::IsFinite(position)) {
        State().mouse_hover = position;
    }
}

void Input::InjectMouseLeave() {
    State().mouse_hover.reset();
}

std::optional<Vec2> Input::MouseHoverPosition() {
    return State().mouse_hover;
}

void Input::Reset() {
    // The frame count, the connected gamepad and the accelerometer flag go back to their defaults
    // too.
    State() = InputState{};
}

void Input::BeginFrame() {
    ++State().frame;
}

bool Input::IsPointerDown(int id) {
    return State().pointers.contains(id);
}

Vec2 Input::PointerPosition(int id) {
    auto it = State().pointers.find(id);
    return it == State().pointers.end() ? Vec2(0.0f) : it->second;
}

int Input::PointerCount() {
    return static_cast<int>(State().pointers.size());
}

bool Input::IsKeyDown(Key key) {
    return ValidKey(key) && State().keys[static_cast<size_t>(key)];
}

bool Input::IsGamepadButtonDown(GamepadButton button) {
    return ValidButton(button) && State().buttons[static_cast<size_t>(button)];
}

Vec2 Input::GamepadStick() {
    return State().stick;
}

Vec3 Input::Acceleration() {
    return State().acceleration;
}

TiltSource Input::CurrentTiltSource() {
    // Once an accelerometer is present, keys and stick no longer affect Tilt, though Axis still
    // reads them.
    if (State().accelerometer_present) {
        return TiltSource::Accelerometer;
    }
    // Both ways held reads level rather than falling through to the stick.
    if (TiltingRight() || TiltingLeft()) {
        return TiltSource::Keys;
    }
    if (State().gamepad_connected) {
        return TiltSource::GamepadStick;
    }
    return TiltSource::None;
}

float Input::Axis(InputAxis axis) {
    const bool horizontal = axis == InputAxis::Horizontal;
    const bool key_negative = horizontal ? TiltingLeft() : Held(Key::Down) || Held(Key::S);
    const bool key_positive = horizontal ? TiltingRight() : Held(Key::Up) || Held(Key::W);
    // Opposite keys held together return 0 here instead of passing on to the d-pad or stick.
    if (key_negative || key_positive) {
        return Pair(key_negative, key_positive);
    }
    const bool pad_negative =
        ButtonHeld(horizontal ? GamepadButton::DpadLeft : GamepadButton::DpadDown);
    const bool pad_positive =
        ButtonHeld(horizontal ? GamepadButton::DpadRight : GamepadButton::DpadUp);
    if (pad_negative || pad_positive) {
        return Pair(pad_negative, pad_positive);
    }
    // Unlike StickTilt this is not scaled by kStickFullTilt, so full deflection gives 1.
    return BeyondDeadZone(horizontal ? State().stick.x : State().stick.y);
}

float Input::Tilt() {
    switch (CurrentTiltSource()) {
        case TiltSource::Accelerometer:
            return State().acceleration.x;
        case TiltSource::Keys:
            return KeyTilt();
        case TiltSource::GamepadStick:
            return StickTilt();
        case TiltSource::None:
            break;
    }
    return 0.0f;
}

const char* Input::HelpText() {
    return "Controls on the desktop:\n"
           "  The mouse (left button) and touch screens press the on-screen controls.\n"
           "  Keys and gamepad buttons bound to a control press it as a finger would.\n"
           "  Tilt steering: the device's accelerometer if it has one; otherwise Left/Right\n"
           "  or A/D (0.75 g while held), or a gamepad's left stick.\n"
           "  Menus: Tab, the arrow keys, the d-pad or the stick select a button;\n"
           "  Enter, Space or the gamepad's A press it; Esc or B goes back.\n";
}

std::vector<InputEvent> Input::TakeEvents() {
    const std::uint64_t now = CurrentFrame();
    std::vector<InputEvent> events;
    for (InputEvent& event : State().queue) {
        // In frame 10 events from frames 9 and 10 are kept and those from 8 dropped. Adding 1 on
        // the left avoids `now - 1`, which would wrap round at frame 0.
        if (event.frame + 1 >= now) {
            events.push_back(std::move(event));
        }
    }
    State().queue.clear();
    return events;
}

bool Input::TextInputWanted() {
    return State().text_input_wanted;
}

void Input::SetTextInputWanted(bool wanted) {
    // Only a flag: the browser host reads it after each frame and shows or hides the keyboard when
    // it changes.
    State().text_input_wanted = wanted;
}

}  // namespace engine
