#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace content {

// Small helpers to synthesise the game's sounds into 16-bit PCM.
class Synth {
public:
    static constexpr int kSampleRate = 22050;

    // `seconds` of sound from a generator giving the sample in [-1, 1] at time t.
    static std::vector<std::int16_t> Render(float seconds, const std::function<float(float)>& gen);
    // A soft sine note with an attack and a release, `start` and `length` in seconds.
    static float Note(float t, float start, float length, float frequency);
    static float MidiToFrequency(int note);
};

}  // namespace content
