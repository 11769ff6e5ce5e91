/*
 * Owns the window, its OpenGL context and the renderer, and runs the game's frames in them. A
 * frame polls the events, advances the game and the sound, then draws and presents. Run() picks
 * one of two loops: real time, where each frame's length is measured, or capturing, where it is
 * fixed and pictures are saved between drawing and presenting. Both share PollEvents(),
 * GameFrame() and Present(). The state of SDL's video is kept per process, outside the host, so
 * that several hosts can follow one another.
 */
#include "engine/host/WindowHost.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/host/FrameSignature.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

#ifdef __EMSCRIPTEN__
#include "engine/host/web/BrowserHost.h"
#endif

namespace engine {

// Both handles stay null until OpenWith() fills them, which lets Close() clean up after an opening
// that stopped halfway.
struct WindowHost::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {

// A variable that is set but empty counts as no display.
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    // The page's canvas.
    return true;
#endif
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

enum class Video { Stopped, OnScreen, OffScreen };
// Names a driver only once both the video and OpenGL have started; after a failure it stays
// Stopped, so the next call tries again.
Video g_video = Video::Stopped;

// SDL's video and the OpenGL driver stay up for the rest of the process once started: windows
// come and go (the tests open many), and the software driver leaves memory behind every time it
// is unloaded. Only a change between the on-screen and the off-screen driver restarts them.
bool StartVideo(bool offscreen) {
    const Video wanted = offscreen ? Video::OffScreen : Video::OnScreen;
    if (g_video == wanted) {
        return true;
    }
    if (g_video != Video::Stopped) {
        SDL_GL_UnloadLibrary();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        g_video = Video::Stopped;
    }
    if (offscreen) {
        // The override priority wins over a driver named in the environment; the reset in the
        // other branch gives that choice back.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("window: video cannot start: ") + SDL_GetError());
        return false;
    }
    // Loaded here, apart from any window, so that destroying the last window does not unload the
    // driver.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        Log::Error(std::string("window: no OpenGL driver: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    g_video = wanted;
    return true;
}

// A target rate of zero or less means no target; capturing still needs a step, so it takes 1/60 s.
float FixedFrameTime(const Clock& clock) {
    const int fps = clock.TargetFrameRate();
    return fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f;
}

// The ears go where the first camera looks from.
const SceneObject* Listener(Runtime& runtime) {
    RenderWorld* world = runtime.ActiveScene().FindSystem<RenderWorld>();
    if (world == nullptr || world->Cameras().empty()) {
        return nullptr;
    }
    return &world->Cameras().front()->Object();
}

}  // namespace

WindowHost::WindowHost(Runtime& runtime, Config config)
    : runtime_(runtime), config_(std::move(config)), sdl_(std::make_unique<Sdl>()) {
    // One bad side replaces both: 0x600 becomes 1280x720.
    if (config_.width < 1 || config_.height < 1) {
        Log::Warning("window: size " + std::to_string(config_.width) + "x" +
                     std::to_string(config_.height) + " refused; 1280x720 used");
        config_.width = 1280;
        config_.height = 720;
    }
    // The interval is added to the time of the next picture. Zero would leave that time where it
    // is and record every frame, and NaN would make every later comparison false, ending the
    // recording after one picture.
    if (!std::isfinite(config_.record_every) || config_.record_every <= 0.0f) {
        config_.record_every = 1.0f;
    }
#ifdef __EMSCRIPTEN__
    // WebGL2 is OpenGL ES 3.0, and the page shows the canvas's last picture until it is drawn
    // again.
    config_.gles = true;
    config_.draw_only_changes = true;
#endif
    // The callback keeps `this`, so the host must stay at its address while subscribed; it can be
    // neither copied nor moved.
    scene_loads_ = runtime_.GetLoader().OnSceneLoaded(
        [this](const std::string&) { freed_memory_.SceneChanged(); });
}

WindowHost::~WindowHost() {
    Close();
}

bool WindowHost::Open() {
    if (IsOpen()) {
        return true;
    }
    const bool offscreen = config_.offscreen || !HasDisplay();
    if (OpenWith(offscreen)) {
        return true;
    }
    // Tried only after a failed on-screen attempt; a failed off-screen one has nothing left to
    // fall back on.
    if (!offscreen) {
        Log::Warning("window: no window on the display; drawing off screen instead");
        return OpenWith(true);
    }
    return false;
}

bool WindowHost::OpenWith(bool offscreen) {
    // Clears away whatever an earlier attempt left, and does so before StartVideo(), which may
    // shut down the driver those objects belong to.
    Close();
    offscreen_ = offscreen;
    if (!StartVideo(offscreen)) {
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both. They ask for OpenGL ES 3.0 or for 3.3 core.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        config_.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config_.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (config_.fullscreen && !offscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
#ifdef __EMSCRIPTEN__
    // The canvas fills the page at the screen's own pixel density.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    sdl_->window = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, config_.width, config_.height, flags);
    if (sdl_->window == nullptr) {
        Log::Error(std::string("window: cannot be created: ") + SDL_GetError());
        Close();
        return false;
    }
    sdl_->context = SDL_GL_CreateContext(sdl_->window);
    if (sdl_->context == nullptr) {
        Log::Error(std::string("window: no OpenGL ") + (config_.gles ? "ES 3.0" : "3.3") +
                   " context: " + SDL_GetError());
        Close();
        return false;
    }
    // Needs the context that was just made current. A refusal is not fatal: RunRealTime() sees a
    // swap interval of 0 and waits by itself.
    if (SDL_GL_SetSwapInterval(config_.vsync ? 1 : 0) != 0 && config_.vsync && !offscreen) {
        Log::Info("window: no vsync; frames are paced by the clock");
    }
    fullscreen_ = config_.fullscreen && !offscreen;
    Log::Info(std::string("window: ") + SDL_GetCurrentVideoDriver() + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    renderer_ = std::make_unique<Renderer>(config_.gles);
    if (!renderer_->Ready()) {
        Close();
        return false;
    }
    // The renderer calls back into this host, which owns it and destroys it in Close(), so the
    // captured `this` outlives the callback.
    renderer_->SetOverlay([this](QuadBatch& batch, int, int) { DrawInterface(batch); });
    SdlInput::Open();
#ifdef __EMSCRIPTEN__
    BrowserHost::ListenToMotion();
#endif
    OpenSound();
    UpdateSize();
    return true;
}

void WindowHost::OpenSound() {
    // `sound_open_` records that this host installed the device. Close() removes a device only
    // then, so a host without sound leaves another's in place.
    if (!config_.sound || sound_open_) {
        return;
    }
    // Open() logs the one line when there is no sound device; the silent one stays then.
    if (auto device = OpenAlAudioDevice::Open()) {
        AudioDevice::Install(std::move(device));
        sound_open_ = true;
    }
}

// The user interface of the scene, back to front, over every camera.
void WindowHost::DrawInterface(QuadBatch& batch) {
    UiSystem* ui = runtime_.ActiveScene().FindSystem<UiSystem>();
    if (ui == nullptr) {
        return;
    }
    // The list's order is kept, since later quads cover earlier ones.
    for (const UiQuad& ui_quad : ui->BuildDrawList().Quads()) {
        Quad quad;
        for (int c = 0; c < 4; ++c) {
            quad.corners[c] = ui_quad.corners[static_cast<size_t>(c)];
            quad.uv[c] = ui_quad.uv[static_cast<size_t>(c)];
        }
        quad.color = ui_quad.color;
        quad.texture = ui_quad.texture;
        batch.Add(quad);
    }
}

// Takes things down in the reverse order of their need: the renderer needs the context, and the
// context needs the window. Each part is tested first, so the call is harmless on a host that is
// half open or already closed.
void WindowHost::Close() {
    if (sound_open_) {
        AudioDevice::Install(nullptr);
        sound_open_ = false;
    }
    if (renderer_ != nullptr) {
        SdlInput::Close();
        // The renderer frees its objects in its own context, which another window may have
        // replaced as the current one.
        SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    }
    renderer_.reset();
    if (sdl_->context != nullptr) {
        SDL_GL_DeleteContext(sdl_->context);
        sdl_->context = nullptr;
    }
    if (sdl_->window != nullptr) {
        SDL_DestroyWindow(sdl_->window);
        sdl_->window = nullptr;
    }
}

void WindowHost::UpdateSize() {
    int width = 0;
    int height = 0;
    // Pixels, not window units: on a screen of density 2 an 800x600 window may have 1600x1200 of
    // them. The window's own size serves only when no drawable size is given.
    SDL_GL_GetDrawableSize(sdl_->window, &width, &height);
    if (width <= 0 || height <= 0) {
        SDL_GetWindowSize(sdl_->window, &width, &height);
    }
    // A minimised window reports no size: keep drawing at the last one.
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
    // Compared with Screen itself rather than with the last size seen here, because Screen is
    // shared and another host may have changed it.
    if (width_ > 0 && (Screen::Width() != width_ || Screen::Height() != height_)) {
        Screen::SetSize(width_, height_);
    }
}

// Does nothing off screen, where no window is seen. `fullscreen_` changes only after SDL agrees,
// so a failed switch can be tried again with the next F11.
void WindowHost::SetFullscreen(bool fullscreen) {
    if (!IsOpen() || offscreen_ || fullscreen == fullscreen_) {
        return;
    }
    if (SDL_SetWindowFullscreen(sdl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        Log::Warning(std::string("window: full screen cannot change: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

// Empties the whole queue even after a close request, so the input and the event handler still get
// the remaining events. Nothing resets `closed_`: once set, each later call returns false.
bool WindowHost::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event_handler_) {
            event_handler_(&event);
        }
        SdlInput::HandleEvent(&event);
        // SDL sends SDL_QUIT for a window only when the last one is closed, so this window's own
        // close event is watched too.
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            closed_ = true;
        } else if (event.type == SDL_WINDOWEVENT &&
                   (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                    event.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
            AppLifecycle::SetInBackground(true);
        } else if (event.type == SDL_WINDOWEVENT &&
                   (event.window.event == SDL_WINDOWEVENT_SHOWN ||
                    event.window.event == SDL_WINDOWEVENT_RESTORED)) {
            // Read before the background flag is cleared, and kept once true: when SHOWN and
            // RESTORED arrive together, the second finds the game already in the foreground and
            // must not undo the first.
            returned_ = returned_ || AppLifecycle::InBackground();
            // From here the game counts as in the foreground again; only the next Step() still
            // treats its time as time away.
            AppLifecycle::SetInBackground(false);
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
                   event.key.repeat == 0) {
            SetFullscreen(!fullscreen_);
        }
    }
    if (stop_check_ && stop_check_()) {
        closed_ = true;
    }
    return !closed_;
}

bool WindowHost::Step(float dt, bool draw) {
    if (!IsOpen() && !Open()) {
        return false;
    }
    if (!PollEvents()) {
        return false;
    }
    // The measured time of the first frame back would include the whole absence, so the game gets
    // 0 for it.
    GameFrame(returned_ ? 0.0f : dt);
    returned_ = false;
    // The order of the test matters: FrameChanged() remembers the signature as drawn, so it must
    // not be asked about a frame that will not be drawn.
    if (draw && FrameChanged()) {
        renderer_->Render(runtime_.ActiveScene(), width_, height_,
                          runtime_.GetClock().UnscaledTime());
        Present();
    }
    return !closed_;
}

bool WindowHost::FrameChanged() {
    if (!config_.draw_only_changes) {
        return true;
    }
    const auto signature = FrameSignature::Of(runtime_.ActiveScene(), width_, height_);
    const float now = runtime_.GetClock().UnscaledTime();
    // Once a second anyway, so that nothing the signature cannot see stays wrong for long.
    if (signature && signature == last_signature_ && now - last_drawn_at_ < 1.0f) {
        return false;
    }
    last_signature_ = signature;
    last_drawn_at_ = now;
    return true;
}

void WindowHost::GameFrame(float dt) {
    // The size comes first so that the game runs the frame with the size it will be drawn at.
    UpdateSize();
    Input::BeginFrame();
    runtime_.Frame(dt);
    SdlInput::FrameUpdate();
    // The listener is looked up after the game frame, so the sound follows the camera of the scene
    // that is active now, from where it has just moved.
    AudioDevice::Active().Update(dt, Listener(runtime_));
}

void WindowHost::Present() {
    SDL_GL_SwapWindow(sdl_->window);
    // Counts presented frames only; a frame skipped as unchanged or undrawn does not bring the
    // return of freed memory closer.
    freed_memory_.FrameDrawn();
}

Screenshot WindowHost::Capture() const {
    return IsOpen() ? renderer_->ReadPixels(width_, height_) : Screenshot();
}

bool WindowHost::ScreenshotDue(float now) const {
    // The time is a sum of rounded steps and may fall just short of a whole second. The margin
    // lets 0.99995 s count as 1 s instead of putting the picture off by a frame.
    return !config_.screenshot_path.empty() && now + 1e-4f >= config_.screenshot_at;
}

bool WindowHost::RecordDue(float now) const {
    // `next_record_` starts at 0, so the first frame is recorded.
    return !config_.record_dir.empty() && now + 1e-4f >= next_record_;
}

int WindowHost::Run() {
    if (!IsOpen() && !Open()) {
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // The page owns the loop, and pictures would go nowhere a player sees them.
    last_counter_ = SDL_GetPerformanceCounter();
    BrowserHost::RunFrames([this] { return RealTimeFrame() && !runtime_.QuitRequested(); });
    return 0;
#endif
    // Asking for a screenshot or a recording is enough to leave real time.
    const bool capturing = !config_.screenshot_path.empty() || !config_.record_dir.empty();
    return capturing ? RunCapturing() : RunRealTime();
}

// Each pass advances the game by the same `dt`, whatever the drawing costs: at 60 frames a second
// a screenshot at 2 s comes after about 120 passes. Ends at the screenshot, at the time limit, on
// a quit or when the window closes.
int WindowHost::RunCapturing() {
    const float dt = FixedFrameTime(runtime_.GetClock());
    while (!runtime_.QuitRequested() && PollEvents()) {
        GameFrame(dt);
        const float now = runtime_.GetClock().UnscaledTime();
        const bool shot = ScreenshotDue(now);
        const bool record = RecordDue(now);
        // Off screen nobody sees the frames between pictures, so they are not drawn.
        if (shot || record || !offscreen_) {
            renderer_->Render(runtime_.ActiveScene(), width_, height_, now);
        }
        // Pictures are read before Present(), since a swap leaves the back buffer's contents
        // undefined.
        if (record) {
            char name[32];
            std::snprintf(name, sizeof(name), "frame_%05d.png", record_index_++);
            if (!Capture().Save(std::filesystem::path(config_.record_dir) / name)) {
                return 1;
            }
            // Steps from the due time, not from `now`, so that a late frame does not shift the
            // later pictures.
            next_record_ += config_.record_every;
        }
        if (shot) {
            const bool saved = Capture().Save(config_.screenshot_path);
            if (saved) {
                Log::Info("screenshot written to " + config_.screenshot_path);
            }
            return saved ? 0 : 1;
        }
        if (shot || record || !offscreen_) {
            Present();
        }
        // Tested after the pictures, so one due in the last frame is still written.
        if (config_.max_seconds > 0.0f && now >= config_.max_seconds) {
            break;
        }
    }
    // A saved or failed screenshot has returned above, so a path that is still set here means its
    // time was never reached.
    if (!config_.screenshot_path.empty()) {
        Log::Error("window: the run ended at " +
                   std::to_string(runtime_.GetClock().UnscaledTime()) +
                   " s, before the screenshot at " + std::to_string(config_.screenshot_at) +
                   " s; nothing written");
        return 1;
    }
    return 0;
}

bool WindowHost::RealTimeFrame() {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Measured from start to start, so it includes the previous frame's drawing, swap and waiting.
    const float dt = static_cast<float>(static_cast<double>(start - last_counter_) / frequency);
    last_counter_ = start;
    if (!Step(dt)) {
        return false;
    }
    return config_.max_seconds <= 0.0f || runtime_.GetClock().UnscaledTime() < config_.max_seconds;
}

int WindowHost::RunRealTime() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Without this the first frame would be measured from a counter of 0 or from an earlier run.
    last_counter_ = SDL_GetPerformanceCounter();
    while (!runtime_.QuitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!RealTimeFrame()) {
            return 0;
        }
        // Vsync paces a visible window (a minimised one presents at once); otherwise wait out
        // the rest of the frame.
        const int fps = runtime_.GetClock().TargetFrameRate();
        const bool minimised = (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_MINIMIZED) != 0;
        // A target of zero or less means no waiting. Otherwise the wait is what the frame left
        // over: at 50 frames a second, 5 ms of work leaves 15 ms.
        if (fps > 0 && (offscreen_ || minimised || SDL_GL_GetSwapInterval() == 0)) {
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
            const double wait = 1.0 / fps - spent;
            if (wait > 0.0) {
                // The cast drops the fraction of a millisecond, so the delay asked for is never
                // longer than the time left.
                SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
        }
    }
    return 0;
}

}  // namespace engine
