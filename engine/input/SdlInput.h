#pragma once

namespace engine {

// Feeds the window's SDL events into Input. The window host calls Open() once after creating the
// window, HandleEvent() with every event it polls, FrameUpdate() once a frame and Close() before
// shutting SDL down.
class SdlInput {
  public:
    // Opens the accelerometer (when the device has one) and every connected gamepad.
    static void Open();
    static void Close();
    // `sdl_event` points to an SDL_Event.
    static void HandleEvent(const void* sdl_event);
    // Starts or stops the platform's text entry as an input field begins or ends editing.
    static void FrameUpdate();
};

}  // namespace engine
