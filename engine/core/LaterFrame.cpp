/*
 * Posted calls wait in one process-wide list, each stamped with the clock's frame count. Post
 * makes sure a pump script exists before queuing; the pump's Tick takes out the entries stamped in
 * an earlier frame and runs them in posting order.
 */
#include "engine/core/LaterFrame.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneScript.h"

namespace engine {
namespace {

struct PendingCall {
    std::uint64_t posted_in_frame = 0;
    std::function<void()> call;
};

class LaterFramePump;

LaterFramePump* g_pump = nullptr;
std::vector<PendingCall> g_pending;

// Runs the due calls from the kept object's Tick, which comes every frame, paused or not.
class LaterFramePump : public SceneScript {
  public:
    ~LaterFramePump() override {
        // Resetting the pointer lets the next Post build a new pump.
        if (g_pump == this) {
            g_pump = nullptr;
            g_pending.clear();
        }
    }

    void Tick() override {
        const std::uint64_t frame = Time().FrameCount();
        // Due calls leave the queue before the first one runs, since a call may Post again and
        // change g_pending.
        std::vector<PendingCall> due;
        std::erase_if(g_pending, [&](PendingCall& pending) {
            // A call posted in frame 7 stays queued during frame 7 and is due from the Tick of
            // frame 8.
            if (pending.posted_in_frame >= frame) {
                return false;
            }
            due.push_back(std::move(pending));
            return true;
        });
        for (PendingCall& pending : due) {
            pending.call();
        }
    }
};

void EnsurePump(Runtime& runtime) {
    if (g_pump != nullptr) {
        return;
    }
    Scene& scene = runtime.ActiveScene();
    SceneObject& object = scene.CreateObject("LaterFrame");
    scene.KeepAcrossLoads(object);
    g_pump = &object.AddScript<LaterFramePump>();
}

}  // namespace

void LaterFrame::Post(std::function<void()> call) {
    if (!Runtime::HasCurrent()) {
        Log::Warning("a call for a later frame was dropped: no game runtime is running");
        return;
    }
    Runtime& runtime = Runtime::Current();
    EnsurePump(runtime);
    g_pending.push_back({runtime.GetClock().FrameCount(), std::move(call)});
}

int LaterFrame::PendingCount() {
    return static_cast<int>(g_pending.size());
}

}  // namespace engine
