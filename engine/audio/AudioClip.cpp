/*
 * Derives frame count and length from the samples, with rate and channels forced to at least 1 so
 * that neither division meets a zero.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sample_rate,
                     int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sample_rate_(std::max(1, sample_rate)),
      channels_(std::clamp(channels, 1, 2)) {}

int AudioClip::FrameCount() const {
    // 88200 stereo samples make 44100 frames.
    return static_cast<int>(samples_.size()) / channels_;
}

float AudioClip::Length() const {
    return static_cast<float>(FrameCount()) / static_cast<float>(sample_rate_);
}

}  // namespace engine
