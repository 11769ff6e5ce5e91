#pragma once

#include <functional>

namespace engine {

// What the game takes from the browser it runs in (the web build only): the frame loop belongs
// to the page, which calls back once per display refresh, and tilt steering comes from the
// page's device-motion events, there being no sensor in SDL's web port.
class BrowserHost {
  public:
    // Calls `frame` once per display refresh until it returns false. It returns to the browser
    // straight away without unwinding the caller, whose locals stay alive for the frames.
    static void RunFrames(std::function<bool()> frame);
    // Feeds the device's motion into the input as accelerometer readings once the device sends
    // any (a desktop browser sends none, and keys or a gamepad steer instead).
    static void ListenToMotion();
};

}  // namespace engine
