#pragma once

#include <deque>

namespace engine {

// Keeps the driver at most `frames` frames behind the game. A window's swap usually does this,
// but an off-screen surface presents nothing and never waits: a software renderer then queues
// whole frames of binned triangles (several megabytes each at a phone's resolution) for as long
// as its rasteriser threads lag, and a race's memory grows by the gigabyte. Needs a current
// context for its whole life.
class FrameThrottle {
  public:
    explicit FrameThrottle(int frames);
    ~FrameThrottle();
    FrameThrottle(const FrameThrottle&) = delete;
    FrameThrottle& operator=(const FrameThrottle&) = delete;

    // Before a frame is drawn: waits until no more than `frames` - 1 earlier frames are unfinished.
    void WaitForRoom();
    // After a frame has been drawn.
    void FrameDrawn();
    int Pending() const { return static_cast<int>(fences_.size()); }

  private:
    int frames_;
    // GLsync handles, oldest first.
    std::deque<void*> fences_;
};

}  // namespace engine
