/*
 * Plays the game at one constant frame time: a span of seconds becomes a whole number of frames,
 * and each frame runs input, game and sound in that order, with no listener for the sound.
 */
#include "engine/host/HeadlessHost.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace engine {

HeadlessHost::HeadlessHost(Runtime& runtime, float frame_time)
    : runtime_(runtime), frame_time_(frame_time > 0.0f ? frame_time : 0.02f) {}

void HeadlessHost::Step() {
    Input::BeginFrame();
    runtime_.Frame(frame_time_);
    AudioDevice::Active().Update(frame_time_, nullptr);
}

long long HeadlessHost::FramesFor(float seconds) const {
    if (std::isnan(seconds) || seconds <= 0.0f) {
        return 0;
    }
    if (std::isinf(seconds)) {
        return std::numeric_limits<long long>::max();
    }
    // Rounds to the nearest frame: at 0.02 s a frame, 1 s gives 50.
    return std::llround(static_cast<double>(seconds) / frame_time_);
}

void HeadlessHost::RunFor(float seconds) {
    const long long frames = FramesFor(seconds);
    for (long long i = 0; i < frames && !runtime_.QuitRequested(); ++i) {
        Step();
    }
}

}  // namespace engine
