#pragma once

namespace engine {

class Runtime;

// Runs the frame loop without a window or a sound card, at a fixed frame time: what tests,
// benchmarks and `rally --headless` use.
class HeadlessHost {
  public:
    explicit HeadlessHost(Runtime& runtime, float frame_time = 0.02f);

    // One frame of `frame_time`, with the audio device's update.
    void Step();
    // Frames until `seconds` of simulated (unscaled) time have passed (forever for infinity) or
    // a quit is requested.
    void RunFor(float seconds);
    // Frames until `done()` holds, at most `max_seconds`; returns whether it held.
    template <class Predicate>
    bool RunUntil(Predicate done, float max_seconds) {
        const long long frames = FramesFor(max_seconds);
        for (long long i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }

    float FrameTime() const { return frame_time_; }

  private:
    long long FramesFor(float seconds) const;

    Runtime& runtime_;
    float frame_time_;
};

}  // namespace engine
