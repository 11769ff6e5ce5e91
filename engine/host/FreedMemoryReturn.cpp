#include "engine/host/FreedMemoryReturn.h"

// Any C library header tells which C library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

// The renderer lets the driver run at most two frames behind; a third frame drawn after the
// change means nothing of the old scene is still queued.
constexpr int kFramesAfterChange = 3;

void ReturnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

void FreedMemoryReturn::SceneChanged() {
    frames_left_ = kFramesAfterChange;
}

void FreedMemoryReturn::FrameDrawn() {
    if (frames_left_ < 0) {
        return;
    }
    if (frames_left_-- == 0) {
        ReturnFreePages();
    }
}

}  // namespace engine
