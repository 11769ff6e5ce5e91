#include "engine/host/web/BrowserHost.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/DeviceMotion.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"

namespace engine {
namespace {

// m/s²: a reading below this is no reading.
constexpr float kLeastGravity = 2.0f;

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

// A phone shows its keyboard only for a focused text field of the page: the page keeps one
// (web/prelude.js) and focuses it while an input field of the game is being edited.
void ShowKeyboard(bool show) {
    static bool shown = false;
    if (show != shown) {
        shown = show;
        EM_ASM({ Module.rallyKeyboard.show($0); }, show);
    }
}

void OnAnimationFrame() {
    if (!Frame()()) {
        emscripten_cancel_main_loop();
        ShowKeyboard(false);
        Log::Info("the game has ended");
        return;
    }
    ShowKeyboard(Input::TextInputWanted());
}

std::string Utf8(unsigned code_point) {
    std::string text;
    if (code_point < 0x80) {
        text += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        text += static_cast<char>(0xC0 | (code_point >> 6));
        text += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        text += static_cast<char>(0xE0 | (code_point >> 12));
        text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x110000) {
        text += static_cast<char>(0xF0 | (code_point >> 18));
        text += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code_point & 0x3F));
    }
    return text;
}

int ScreenAngle() {
    EmscriptenOrientationChangeEvent orientation{};
    if (emscripten_get_orientation_status(&orientation) != EMSCRIPTEN_RESULT_SUCCESS) {
        return 0;
    }
    return orientation.orientationAngle;
}

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* motion, void*) {
    constexpr int kWithGravity =
        EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY;
    if (motion == nullptr || (motion->supportedFields & kWithGravity) == 0) {
        return EM_FALSE;
    }
    const Vec3 acceleration(static_cast<float>(motion->accelerationIncludingGravityX),
                            static_cast<float>(motion->accelerationIncludingGravityY),
                            static_cast<float>(motion->accelerationIncludingGravityZ));
    // Desktop browsers may send events without readings (zeros): a real device always feels
    // gravity.
    const float length = glm::length(acceleration);
    if (!std::isfinite(length) || length < kLeastGravity) {
        return EM_FALSE;
    }
    static bool announced = false;
    if (!announced) {
        announced = true;
        Input::SetAccelerometerPresent(true);
        Log::Info("tilt steering reads the device's motion");
    }
    Input::InjectAcceleration(DeviceMotion::ToScreen(acceleration, ScreenAngle()));
    return EM_FALSE;
}

// Why the page stopped keeping the saves, as web/prelude.js numbers the reasons.
std::string NotKeptReason(int why) {
    switch (why) {
        case 1:
            return "the browser refused to keep the saves (its storage is full or closed)";
        case 2:
            return "the game is open in another tab of this browser, which keeps the saves";
        case 3:
            return "this browser keeps no saves for the page (it has no IndexedDB)";
        default:
            return "the browser's storage cannot be opened for this page";
    }
}

}  // namespace

// What the phone's keyboard types into the page's text field, passed on as typing and erasing.
extern "C" {

EMSCRIPTEN_KEEPALIVE void rally_type(unsigned code_point) {
    const std::string text = Utf8(code_point);
    if (!text.empty()) {
        Input::InjectText(text);
    }
}

EMSCRIPTEN_KEEPALIVE void rally_erase() {
    Input::InjectKey(Key::Backspace, true);
    Input::InjectKey(Key::Backspace, false);
}

// The page has stopped keeping the saves: the run goes on in memory and the menu says so.
EMSCRIPTEN_KEEPALIVE void rally_saves_not_kept(int why) {
    PreferencesStore::Active().MarkNotKept(NotKeptReason(why));
}

// The game clock in seconds, which a paused race holds still (read by scripts/test-web.sh).
EMSCRIPTEN_KEEPALIVE double rally_game_time() {
    return Runtime::HasCurrent() ? Runtime::Current().GetClock().TimePrecise() : 0.0;
}

}  // extern "C"

void BrowserHost::RunFrames(std::function<bool()> frame) {
    Frame() = std::move(frame);
    // The game's save is open by now: from here on the page tells it when the saves stop.
    EM_ASM({ Module.rallySaves.listen(); });
    // 0 frames a second: the browser's display refresh paces the game.
    emscripten_set_main_loop(OnAnimationFrame, 0, 1);
}

void BrowserHost::ListenToMotion() {
    if (emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnMotion) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        Log::Info("the browser reports no device motion; tilt steering reads keys or a gamepad");
    }
}

}  // namespace engine
