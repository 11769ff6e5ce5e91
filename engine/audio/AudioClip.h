/*
 * Keeps a clip's samples and format together and offers them read-only, so several sources can
 * share one clip.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound: 16-bit PCM samples, mono or interleaved stereo.
class AudioClip {
  public:
    // A rate below 1 becomes 1, and channels are clamped to 1 or 2.
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sample_rate,
              int channels = 1);

    const std::string& Name() const { return name_; }
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    int SampleRate() const { return sample_rate_; }
    int Channels() const { return channels_; }
    // Samples per channel, not the size of Samples().
    int FrameCount() const;
    // Seconds.
    float Length() const;

  private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int sample_rate_;
    int channels_;
};

}  // namespace engine
