#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    Escape,
    Backspace,
    Delete,
    Tab,
    Home,
    End,
    LeftShift,
    RightShift,
    Count
};

// Triggers count as buttons once pulled past half way, and so does the left stick pushed past
// half way in one of its four directions.
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    StickLeft,
    StickRight,
    StickUp,
    StickDown,
    Count
};

// A direction the player steers or points in, from -1 to 1: horizontal is positive to the right,
// vertical positive upwards.
enum class InputAxis { Horizontal, Vertical };

// Where the tilt reading comes from, in order of preference.
enum class TiltSource { Accelerometer, Keys, GamepadStick, None };

// One thing that happened to the input since the user interface last looked.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        Text
    };
    Type type = Type::PointerMove;
    int pointer_id = 0;
    // Window pixels, origin at the top left.
    Vec2 position{0.0f};
    Key key = Key::Count;
    GamepadButton button = GamepadButton::Count;
    // A key held long enough to repeat: text editing uses it, controls ignore it.
    bool repeat = false;
    std::string text;
    // A release because everything was let go at once (the window lost focus, the gamepad was
    // unplugged): widgets are released but no button clicks.
    bool canceled = false;
    // The frame in which it happened, so that events nobody took in time are dropped rather than
    // reaching the next screen.
    std::uint64_t frame = 0;
};

// The player's input devices as one process-wide state: pointers (every touch finger and the
// mouse, each with its own id), keys, the gamepad and the tilt sensor. The window host feeds it
// from its events (SdlInput), tests feed it directly; the user interface takes the queued events
// once a frame.
class Input {
  public:
    // The mouse is a pointer while its left button is held.
    static constexpr int kMousePointerId = -1;
    // A key or gamepad button bound to an on-screen control presses it as a pointer of its own,
    // with an id no finger or mouse uses.
    static int KeyPointerId(Key key);
    static int GamepadPointerId(GamepadButton button);

    // Pointers, by id (fingers use 0, 1, 2, ...). A down for a pointer already down, or a move
    // or up for one that is not, is ignored.
    static void InjectPointerDown(int id, Vec2 position);
    static void InjectPointerMove(int id, Vec2 position);
    static void InjectPointerUp(int id, Vec2 position);
    // Touch fingers as the platform numbers them: each finger gets the lowest free pointer id
    // while it touches.
    // Where the mouse is over the window with no button held (the widget under it shows hovered);
    // it leaves when the mouse leaves the window.
    static void InjectMouseHover(Vec2 position);
    static void InjectMouseLeave();
    static std::optional<Vec2> MouseHoverPosition();
    static void InjectTouchDown(std::int64_t finger, Vec2 position);
    static void InjectTouchMove(std::int64_t finger, Vec2 position);
    static void InjectTouchUp(std::int64_t finger, Vec2 position);

    static void InjectKey(Key key, bool down, bool repeat = false);
    static void InjectGamepadButton(GamepadButton button, bool down);
    // Left stick, each axis in [-1, 1], x to the right and y up. Pushing it past half way in a
    // direction presses that direction's stick button.
    static void InjectGamepadStick(Vec2 stick);
    static void SetGamepadConnected(bool connected);
    // Acceleration in g along the screen's axes (x to the right of the screen as the player holds
    // it), gravity included.
    static void InjectAcceleration(Vec3 g);
    static void SetAccelerometerPresent(bool present);
    static void InjectText(std::string_view utf8);
    // Lets go of every held pointer, key and button (the window lost focus); the releases are
    // marked canceled.
    static void ReleaseAll();
    // Forgets everything, queued events included.
    static void Reset();
    // Called by the host before each game frame, so that the events can tell their frame.
    static void BeginFrame();

    static bool IsPointerDown(int id);
    static Vec2 PointerPosition(int id);
    static int PointerCount();
    static bool IsKeyDown(Key key);
    static bool IsGamepadButtonDown(GamepadButton button);
    static Vec2 GamepadStick();
    static Vec3 Acceleration();

    // Arrow keys or WASD (full deflection, both ways at once cancel), else the d-pad, else the left
    // stick beyond its dead zone.
    static float Axis(InputAxis axis);

    // The lateral tilt in g, positive to the right: the accelerometer when the device has one,
    // else Left/Right or A/D held, else the gamepad's left stick.
    static float Tilt();
    static TiltSource CurrentTiltSource();
    // How the desktop stands in for touch and tilt, for the command line help.
    static const char* HelpText();

    // For the user interface: the events queued since the last call, oldest first. Events older
    // than the previous frame are dropped: a screen without a user interface does not pass its
    // taps and key presses on to the next one.
    static std::vector<InputEvent> TakeEvents();
    // Set while a text field is being edited; the host opens the platform's text entry.
    static bool TextInputWanted();
    static void SetTextInputWanted(bool wanted);
};

}  // namespace engine
