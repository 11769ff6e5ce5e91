/*
 * Runs the game frame by frame and swaps scenes only at the start of a frame, before any hook of
 * that frame has run. Creating a runtime makes it the current one, and the active scene, built on
 * the runtime's clock, is replaced whole on a load.
 */
#include "engine/core/Runtime.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() : scene_(std::make_unique<Scene>("", &clock_)) {
    if (g_current != nullptr) {
        Log::Warning("a second runtime replaces the current one");
    }
    g_current = this;
}

Runtime::~Runtime() {
    // The scene goes while this runtime is still current, so detaching components can still call
    // Current().
    scene_.reset();
    // A runtime that a newer one has replaced must not clear the newer one's pointer.
    if (g_current == this) {
        g_current = nullptr;
    }
}

Runtime& Runtime::Current() {
    if (g_current == nullptr) {
        Log::Error("no game runtime exists: the host must create one before any scene runs");
        std::abort();
    }
    return *g_current;
}

bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

void Runtime::ApplyPendingLoad() {
    std::optional<std::string> name = loader_.TakePending();
    if (!name) {
        return;
    }
    const SceneLoader::Builder* builder = loader_.BuilderFor(*name);
    if (builder == nullptr) {
        return;
    }
    auto next = std::make_unique<Scene>(*name, &clock_);
    // Kept objects move out first; the assignment below destroys the old scene and all it still
    // owns.
    next->AdoptKeptObjects(*scene_);
    scene_ = std::move(next);
    // What only the scene just gone used goes with it.
    assets_.ReleaseUnused();
    scene_->BeginBatch();
    (*builder)(*scene_);
    scene_->EndBatch();
    Log::Info("scene '" + *name + "' loaded");
    loader_.NotifyLoaded(*name);
}

void Runtime::Frame(float unscaled_dt) {
    ApplyPendingLoad();
    const int steps = clock_.BeginFrame(unscaled_dt);
    Scene& scene = *scene_;
    scene.RunFrameBegin();
    // Makes DeltaTime() return the fixed step for scripts in PhysicsTick.
    clock_.SetInFixedStep(true);
    for (int i = 0; i < steps; ++i) {
        scene.RunPhysicsTicks();
        scene.RunFixedStep(clock_.FixedDeltaTime());
    }
    clock_.SetInFixedStep(false);
    scene.RunBegins();
    scene.RunTicks();
    scene.RunSequences(clock_.TimePrecise(), clock_.FrameCount());
    scene.RunLateTicks();
    scene.RunFrameEnd();
    scene.FlushDestroyed();
}

}  // namespace engine
