#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneLoader.h"

namespace engine {

class Scene;

// The running game: clock, scene loader, assets and the active scene, and one frame of the
// frame loop. The host creates one and drives it; scripts reach it through Current().
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this process; aborts with a clear message when none exists.
    static Runtime& Current();
    static bool HasCurrent();

    Clock& GetClock() { return clock_; }
    SceneLoader& GetLoader() { return loader_; }
    AssetLoader& GetAssets() { return assets_; }
    // The active scene; an empty scene named "" before the first load.
    Scene& ActiveScene() { return *scene_; }

    // One frame: a requested scene load, the fixed physics steps, OnBegin and Tick, the timed
    // sequences, LateTick, the scene systems' frame end, then the destroyed objects go.
    void Frame(float unscaled_dt);

    void RequestQuit() { quit_requested_ = true; }
    bool QuitRequested() const { return quit_requested_; }

  private:
    void ApplyPendingLoad();

    Clock clock_;
    SceneLoader loader_;
    AssetLoader assets_;
    std::unique_ptr<Scene> scene_;
    bool quit_requested_ = false;
};

}  // namespace engine
