/*
 * Samples a function of time into 16-bit values and supplies the note shape and pitch conversion
 * such functions use. No state is kept between calls, so notes can be summed freely.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace content {

std::vector<std::int16_t> Synth::Render(float seconds, const std::function<float(float)>& gen) {
    const int count = static_cast<int>(seconds * kSampleRate);
    std::vector<std::int16_t> samples(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Clamping first keeps the scaled value within 32000, so the cast cannot overflow 16 bits.
        const float v = std::clamp(gen(t), -1.0f, 1.0f);
        samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(v * 32000.0f);
    }
    return samples;
}

float Synth::Note(float t, float start, float length, float frequency) {
    const float local = t - start;
    if (local < 0.0f || local > length) {
        return 0.0f;
    }
    // Both ramps start and end at zero to avoid clicks; notes under 0.17 s never reach full level.
    const float attack = std::min(1.0f, local / 0.02f);
    const float release = std::min(1.0f, (length - local) / 0.15f);
    const float envelope = attack * release * std::exp(-1.5f * local);
    const float two_pi = 6.28318530718f;
    return envelope * (std::sin(two_pi * frequency * local) +
                       0.3f * std::sin(two_pi * 2.0f * frequency * local));
}

float Synth::MidiToFrequency(int note) {
    // Note 69 is 440 Hz and twelve notes double it, so 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

}  // namespace content
