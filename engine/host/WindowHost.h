#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/SceneLoader.h"
#include "engine/host/FreedMemoryReturn.h"
#include "engine/render/Screenshot.h"

namespace engine {

class QuadBatch;
class Renderer;
class Runtime;

// Runs the game in a window: an SDL window with an OpenGL 3.3 core (or OpenGL ES 3.0) context,
// the window's events fed to the input, the frame loop in real time at the clock's target frame
// rate, the audio update, drawing (the cameras, then the user interface over them), and
// screenshots. Without a display it draws off screen (software rendering, no X server)
// with the same code. F11 toggles full screen; closing the window ends the loop. A hidden or
// minimised window (a hidden tab on the web) sends the game to the background (AppLifecycle);
// the first frame back adds no game time.
//
// While it takes screenshots or records, the game advances by a fixed 1 / target frame rate
// per frame however fast the machine draws, so the pictures are the same on every machine.
class WindowHost {
  public:
    struct Config {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
        std::string title = "Rally";
        // Draw off screen even when a display is there. Without one it is always off screen.
        bool offscreen = false;
        // An OpenGL ES 3.0 context, as phones have.
        bool gles = false;
        // Play sound through the system's output (silently, with one logged line, when none
        // opens).
        bool sound = true;
        // When set: draw the frame at `screenshot_at` seconds of running time to this PNG and
        // stop.
        std::string screenshot_path;
        float screenshot_at = 0.0f;
        // When set: a PNG every `record_every` seconds of running time into this folder,
        // frame_00000.png onwards.
        std::string record_dir;
        float record_every = 1.0f;
        // Stop after this many seconds of running time; 0 runs until the window closes.
        float max_seconds = 0.0f;
        // Draw a frame only when what it shows has changed (FrameSignature), and at least once
        // a second, leaving the last picture on screen in between: a still menu costs nothing.
        // For a screen that keeps its picture when nothing is drawn, as a page's canvas does.
        bool draw_only_changes = false;
    };
    // Receives every window event (an SDL_Event, passed opaquely) before the host looks at it.
    using EventHandler = std::function<void(const void* sdl_event)>;

    WindowHost(Runtime& runtime, Config config);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window, the context and the renderer; false with a logged reason.
    bool Open();
    bool IsOpen() const { return renderer_ != nullptr; }
    // The frame loop, opening the window first if needed. Returns 0 when it ended normally,
    // 1 when the window could not be opened or a picture could not be written.
    int Run();
    // One frame of `dt` real seconds: window events, the game frame, the audio update,
    // drawing (when `draw`) and presenting. False once the window has been closed.
    bool Step(float dt, bool draw = true);

    void SetEventHandler(EventHandler handler) { event_handler_ = std::move(handler); }
    // Asked once a frame; true ends the loop as closing the window does (an interrupt).
    void SetStopCheck(std::function<bool()> stop) { stop_check_ = std::move(stop); }
    Renderer* GetRenderer() const { return renderer_.get(); }
    // The size of the drawing area in pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Offscreen() const { return offscreen_; }
    bool Fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    // The picture last drawn.
    Screenshot Capture() const;

  private:
    struct Sdl;

    bool OpenWith(bool offscreen);
    void OpenSound();
    void DrawInterface(QuadBatch& batch);
    void Close();
    bool PollEvents();
    // Everything of one frame but drawing.
    void GameFrame(float dt);
    void Present();
    void UpdateSize();
    int RunCapturing();
    int RunRealTime();
    // One frame of the real time passed since the last; false once the loop should end.
    bool RealTimeFrame();
    // Whether the frame about to be drawn would show something new.
    bool FrameChanged();
    bool ScreenshotDue(float now) const;
    bool RecordDue(float now) const;

    Runtime& runtime_;
    Config config_;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<Renderer> renderer_;
    EventHandler event_handler_;
    std::function<bool()> stop_check_;
    int width_ = 0;
    int height_ = 0;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    bool closed_ = false;
    bool sound_open_ = false;
    // Back from the background since the last frame: the time away is no game time.
    bool returned_ = false;
    std::optional<std::uint64_t> last_signature_;
    float last_drawn_at_ = 0.0f;
    int record_index_ = 0;
    float next_record_ = 0.0f;
    std::uint64_t last_counter_ = 0;
    FreedMemoryReturn freed_memory_;
    SceneLoader::Subscription scene_loads_;
};

}  // namespace engine
