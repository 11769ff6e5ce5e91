#include "engine/render/FrameThrottle.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/Gl.h"

namespace engine {
namespace {

// A frame that has not finished in this long is given up on rather than hanging the game. A
// browser refuses any wait longer than zero, and paces the page's frames itself.
#ifdef __EMSCRIPTEN__
constexpr std::uint64_t kLongestWaitNs = 0;
#else
constexpr std::uint64_t kLongestWaitNs = 1'000'000'000;
#endif

GLsync Sync(void* fence) {
    return static_cast<GLsync>(fence);
}

}  // namespace

FrameThrottle::FrameThrottle(int frames) : frames_(std::max(frames, 1)) {}

FrameThrottle::~FrameThrottle() {
    for (void* fence : fences_) {
        glDeleteSync(Sync(fence));
    }
}

void FrameThrottle::WaitForRoom() {
    while (static_cast<int>(fences_.size()) >= frames_) {
        glClientWaitSync(Sync(fences_.front()), GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWaitNs);
        glDeleteSync(Sync(fences_.front()));
        fences_.pop_front();
    }
}

void FrameThrottle::FrameDrawn() {
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) {
        fences_.push_back(fence);
    }
}

}  // namespace engine
