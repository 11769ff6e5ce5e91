#pragma once

#include <functional>

namespace engine {

// Hands work back to the main thread in a later frame, as the platform services do with their
// answers (an advert loaded, consent information refreshed): a call posted in frame N runs in
// the Tick step of frame N + 1 or later, never inside the caller's own stack. The calls ride on
// a small object kept across scene loads, so a scene change between posting and running loses
// nothing; when the runtime goes, the calls it never ran go with it, uncalled.
class LaterFrame {
  public:
    LaterFrame() = delete;

    // Without a runtime there are no frames: the call is dropped with a warning.
    static void Post(std::function<void()> call);
    // Calls posted and not yet run.
    static int PendingCount();
};

}  // namespace engine
