/*
 * Translates SDL's events into calls on Input, which keeps the held state and the event queue;
 * here only the opened SDL handles and two flags are kept. Open starts the gamepad and sensor
 * subsystems, opens what is already connected and turns text entry off. HandleEvent then sends
 * each event on by type, with codes mapped and positions, axes and acceleration converted to the
 * units Input expects. FrameUpdate, meant to run once a frame, follows Input's wish for text
 * entry. Close undoes Open and tells Input that the devices are gone.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr float kTriggerPressed = 0.5f;
constexpr float kTriggerReleased = 0.4f;

struct SdlState {
    SDL_Sensor* accelerometer = nullptr;
    // Keyed by instance id, which stays with a gamepad while it is connected; device indices shift
    // as others come and go.
    std::map<SDL_JoystickID, SDL_GameController*> gamepads;
    bool text_input_on = false;
    bool opened = false;
};

SdlState& State() {
    static SdlState state;
    return state;
}

// Goes by scancode, the key's place on the keyboard, so WASD stay together on other layouts. Keys
// without a counterpart give nullopt and are ignored by HandleKey.
std::optional<Key> KeyFor(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    // SDL orders its digits 1 to 9 and then 0, while Key starts with Num0, so 0 has a case of its
    // own below. SDL_SCANCODE_3 is 2 past SDL_SCANCODE_1 and gives Num1 + 2 = Num3.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        default:
            return std::nullopt;
    }
}

// The triggers are missing here because SDL reports them as axes; HandleAxis turns them into
// buttons.
std::optional<GamepadButton> ButtonFor(Uint8 button) {
    switch (static_cast<SDL_GameControllerButton>(button)) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// A Sint16 reaches one further below zero than above, so each side has its own divisor: -32768
// gives exactly -1 and 32767 exactly 1.
float AxisValue(Sint16 raw) {
    return raw < 0 ? raw / 32768.0f : raw / 32767.0f;
}

void OpenGamepad(int device_index) {
    if (!SDL_IsGameController(device_index)) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    // SDL also queues an added event for gamepads present at start-up, so the same one can arrive
    // from Open's loop and from HandleEvent. Opening it twice would take a second reference that
    // CloseGamepad does not give back.
    if (State().gamepads.contains(id)) {
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (pad == nullptr) {
        Log::Warning(std::string("gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    State().gamepads[id] = pad;
    Log::Info(std::string("gamepad: ") +
              (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
    Input::SetGamepadConnected(true);
}

void CloseGamepad(SDL_JoystickID id) {
    auto it = State().gamepads.find(id);
    if (it == State().gamepads.end()) {
        return;
    }
    SDL_GameControllerClose(it->second);
    State().gamepads.erase(it);
    // Input lets go of the held buttons and the stick only when the last gamepad is gone.
    Input::SetGamepadConnected(!State().gamepads.empty());
}

void OpenAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            // Only the first accelerometer is tried; if it fails to open, the handle stays null
            // and Open logs that there is none.
            State().accelerometer = SDL_SensorOpen(i);
            if (State().accelerometer != nullptr) {
                Input::SetAccelerometerPresent(true);
                Log::Info("tilt steering reads the accelerometer");
            }
            return;
        }
    }
}

// The sensor reports in the device's own portrait axes, at rest +1 g upwards; the game wants the
// screen's axes as the player holds it, in g, at rest -1 g along the screen's up and a tilt to the
// right reading positive.
Vec3 ScreenAcceleration(const float* data) {
    const float x = data[0] / SDL_STANDARD_GRAVITY;
    const float y = data[1] / SDL_STANDARD_GRAVITY;
    const float z = data[2] / SDL_STANDARD_GRAVITY;
    // Asked for at each reading, so turning the device takes effect with the next one. Held
    // upright in portrait, a resting (0, 1, 0) becomes (0, -1, 0); in landscape the resting pull
    // shows on the device's x, and (1, 0, 0) becomes (0, -1, 0) too. An unknown orientation is
    // treated as portrait.
    switch (SDL_GetDisplayOrientation(0)) {
        case SDL_ORIENTATION_LANDSCAPE:
            return {y, -x, -z};
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            return {-y, x, -z};
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            return {x, y, -z};
        default:
            return {-x, -y, -z};
    }
}

// SDL gives a finger's place as a fraction of the window: 0.5 on a screen 1280 wide is 640.
Vec2 TouchPosition(const SDL_TouchFingerEvent& finger) {
    return {finger.x * static_cast<float>(Screen::Width()),
            finger.y * static_cast<float>(Screen::Height())};
}

void HandleTrigger(GamepadButton button, float value) {
    // The held state comes from Input rather than a copy here, so after ReleaseAll a trigger still
    // pulled presses again at its next report. Pressed at 0.5, it is still held at 0.45 and
    // released at 0.4.
    const bool held = Input::IsGamepadButtonDown(button);
    if (!held && value >= kTriggerPressed) {
        Input::InjectGamepadButton(button, true);
    } else if (held && value <= kTriggerReleased) {
        Input::InjectGamepadButton(button, false);
    }
}

void HandleAxis(const SDL_ControllerAxisEvent& axis) {
    const float value = AxisValue(axis.value);
    // An event carries a single axis; the other keeps the value Input last stored, so moving one
    // does not recentre the other.
    Vec2 stick = Input::GamepadStick();
    switch (static_cast<SDL_GameControllerAxis>(axis.axis)) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            stick.x = value;
            Input::InjectGamepadStick(stick);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's y grows downwards.
            stick.y = -value;
            Input::InjectGamepadStick(stick);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            HandleTrigger(GamepadButton::LeftTrigger, value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            HandleTrigger(GamepadButton::RightTrigger, value);
            break;
        default:
            break;
    }
}

void HandleWindow(const SDL_WindowEvent& window) {
    // The host keeps the screen size (in drawable pixels); here only focus matters.
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases that happen while another window has the focus may never reach this one, and
        // would leave keys held.
        Input::ReleaseAll();
    }
    if (window.event == SDL_WINDOWEVENT_LEAVE) {
        Input::InjectMouseLeave();
    }
}

// Mouse positions come in window points, which on a high-density display are fewer than the
// drawable pixels the screen size and the user interface use.
Vec2 MousePosition(Uint32 window_id, Sint32 x, Sint32 y) {
    Vec2 scale(1.0f);
    int width = 0;
    int height = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(window_id)) {
        SDL_GetWindowSize(window, &width, &height);
    }
    // An unknown window leaves the size at 0 and the scale at 1, which also avoids dividing by
    // zero. Otherwise, with a window 800 points wide on a screen of 1600 pixels, x = 100 becomes
    // 200.
    if (width > 0 && height > 0) {
        scale = Screen::Size() / Vec2(static_cast<float>(width), static_cast<float>(height));
    }
    return Vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

void HandleMouse(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            // SDL can make mouse events out of touches as well; the finger events already cover
            // those, and both together would press twice.
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
                return;
            }
            const Vec2 position = MousePosition(button.windowID, button.x, button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                Input::InjectPointerDown(Input::kMousePointerId, position);
            } else {
                Input::InjectPointerUp(Input::kMousePointerId, position);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                const Vec2 position =
                    MousePosition(event.motion.windowID, event.motion.x, event.motion.y);
                // Input ignores the move unless the left button is down; the hover follows the
                // mouse either way.
                Input::InjectPointerMove(Input::kMousePointerId, position);
                Input::InjectMouseHover(position);
            }
            return;
        default:
            return;
    }
}

void HandleTouch(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // The reverse case: touches SDL makes from the mouse, which HandleMouse already covers.
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    const Vec2 position = TouchPosition(finger);
    if (event.type == SDL_FINGERDOWN) {
        Input::InjectTouchDown(finger.fingerId, position);
    } else if (event.type == SDL_FINGERMOTION) {
        Input::InjectTouchMove(finger.fingerId, position);
    } else {
        Input::InjectTouchUp(finger.fingerId, position);
    }
}

void HandleKey(const SDL_KeyboardEvent& key) {
    if (std::optional<Key> mapped = KeyFor(key.keysym.scancode)) {
        Input::InjectKey(*mapped, key.type == SDL_KEYDOWN, key.repeat != 0);
    }
}

void HandleSensor(const SDL_SensorEvent& sensor) {
    // Other sensors (a gyroscope) report through the same event.
    SDL_Sensor* accelerometer = State().accelerometer;
    if (accelerometer != nullptr && sensor.which == SDL_SensorGetInstanceID(accelerometer)) {
        Input::InjectAcceleration(ScreenAcceleration(sensor.data));
    }
}

// Which gamepad sent it is not looked at: all open gamepads press the same set of buttons.
void HandleGamepadButton(const SDL_ControllerButtonEvent& button) {
    if (std::optional<GamepadButton> mapped = ButtonFor(button.button)) {
        Input::InjectGamepadButton(*mapped, button.type == SDL_CONTROLLERBUTTONDOWN);
    }
}

}  // namespace

void SdlInput::Open() {
    // A second Open would otherwise start the subsystems again, while Close quits them once.
    if (State().opened) {
        return;
    }
    State().opened = true;
    // The accelerometer is read as a sensor; as a joystick it would pass for a gamepad.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("gamepads are not available: ") + SDL_GetError());
    } else {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            OpenGamepad(i);
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        OpenAccelerometer();
    }
    if (State().accelerometer == nullptr) {
        Log::Info("no accelerometer: tilt steering reads Left/Right, A/D or a gamepad's stick");
    }
    // SDL starts with text entry on (a phone would show its keyboard); it opens only while an
    // input field is being edited.
    SDL_StopTextInput();
    State().text_input_on = false;
}

void SdlInput::Close() {
    SdlState& state = State();
    if (!state.opened) {
        return;
    }
    for (auto& [id, pad] : state.gamepads) {
        SDL_GameControllerClose(pad);
    }
    state.gamepads.clear();
    if (state.accelerometer != nullptr) {
        SDL_SensorClose(state.accelerometer);
        state.accelerometer = nullptr;
    }
    if (state.text_input_on) {
        SDL_StopTextInput();
        state.text_input_on = false;
    }
    // Releases held gamepad buttons as canceled and, with the next line, makes Tilt stop reading
    // the stick or the sensor's last value.
    Input::SetGamepadConnected(false);
    Input::SetAccelerometerPresent(false);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    state.opened = false;
}

// `sdl_event` has to point to an SDL_Event, as the cast cannot check it; null is ignored.
void SdlInput::HandleEvent(const void* sdl_event) {
    if (sdl_event == nullptr) {
        return;
    }
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdl_event);
    switch (event.type) {
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleTouch(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            Input::InjectText(event.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, but for the removal below it is an
            // instance id; the two helpers take their arguments accordingly.
            OpenGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleGamepadButton(event.cbutton);
            break;
        case SDL_CONTROLLERAXISMOTION:
            HandleAxis(event.caxis);
            break;
        case SDL_SENSORUPDATE:
            HandleSensor(event.sensor);
            break;
        default:
            break;
    }
}

// Compares Input's wish with the last request, so SDL is called on a change only and not asked to
// open the keyboard again every frame.
void SdlInput::FrameUpdate() {
    SdlState& state = State();
    const bool wanted = Input::TextInputWanted();
    if (wanted && !state.text_input_on) {
        SDL_StartTextInput();
    } else if (!wanted && state.text_input_on) {
        SDL_StopTextInput();
    }
    state.text_input_on = wanted;
}

}  // namespace engine
