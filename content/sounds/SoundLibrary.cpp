/*
 * Computes the game's sounds from formulas: each function gives Synth::Render a generator of the
 * sample at time t and wraps the result in a clip. RegisterSounds hands the loader these functions
 * under the same constants that name the clips, so the two must stay paired. Generators add notes
 * together and scale the sum, because Render cuts off whatever passes -1 or 1.
 */
#include "content/sounds/SoundLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "content/sounds/Synth.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"

namespace content {
namespace {

// Eight seconds of arpeggiated chords (A minor, F, C, G) that loop seamlessly.
std::shared_ptr<engine::AudioClip> MenuMusic() {
    constexpr std::array<std::array<int, 3>, 4> kChords = {
        {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};
    constexpr float kStep = 0.25f;
    auto samples = Synth::Render(8.0f, [&](float t) {
        float sum = 0.0f;
        // Each sample visits all 32 steps, but Note is silent outside its own span. With 0.45 s
        // notes every 0.25 s, at most two sound together.
        for (int step = 0; step < 32; ++step) {
            const auto& chord = kChords[static_cast<size_t>(step / 8)];
            // Eight steps share a chord, the last four an octave up: step 5 takes the third note
            // of the first chord, 64, and plays 76.
            const int note = chord[static_cast<size_t>(step % 3)] + (step % 8 >= 4 ? 12 : 0);
            sum += Synth::Note(t, step * kStep, 0.45f, Synth::MidiToFrequency(note));
        }
        const auto& bass = kChords[static_cast<size_t>(std::min(3, static_cast<int>(t / 2.0f)))];
        // The start is rounded down to the current two-second chord: at t = 5.3 the bass began at
        // 4.0 and plays 48 - 12 = 36.
        sum += 0.6f * Synth::Note(t, std::floor(t / 2.0f) * 2.0f, 1.95f,
                                  Synth::MidiToFrequency(bass[0] - 12));
        return 0.3f * sum;
    });
    return std::make_shared<engine::AudioClip>(kMenuMusic, std::move(samples), Synth::kSampleRate);
}

std::shared_ptr<engine::AudioClip> ButtonClick() {
    auto samples = Synth::Render(0.12f, [](float t) {
        return 0.8f * Synth::Note(t, 0.0f, 0.12f, 1200.0f) * std::exp(-30.0f * t);
    });
    return std::make_shared<engine::AudioClip>(kButtonClick, std::move(samples),
                                               Synth::kSampleRate);
}

// A drawer's clack, then two bright bells a moment apart: money changing hands.
std::shared_ptr<engine::AudioClip> CashRegister() {
    auto samples = Synth::Render(0.9f, [](float t) {
        // These factors are radians per second, not hertz. The clack ends at 0.05 s, before the
        // first bell at 0.06 s, so the two do not add up.
        const float clack =
            t < 0.05f ? std::sin(t * 9000.0f) * std::sin(t * 2300.0f) * std::exp(-60.0f * t) : 0.0f;
        auto bell = [t](float start, float frequency) {
            if (t < start) {
                return 0.0f;
            }
            const float u = t - start;
            // The overtone at 2.76 times the pitch is not a whole multiple, which gives the
            // metallic ring.
            const float tone = std::sin(6.2831853f * frequency * u) +
                               0.4f * std::sin(6.2831853f * frequency * 2.76f * u);
            return tone * std::exp(-7.0f * u);
        };
        return 0.5f * clack + 0.3f * (bell(0.06f, 1568.0f) + bell(0.16f, 2093.0f));
    });
    return std::make_shared<engine::AudioClip>(kCashRegister, std::move(samples),
                                               Synth::kSampleRate);
}

// A rising run of four notes: the car got better.
std::shared_ptr<engine::AudioClip> Upgrade() {
    constexpr std::array<int, 4> kRun = {67, 71, 74, 79};
    auto samples = Synth::Render(0.7f, [&](float t) {
        float sum = 0.0f;
        for (size_t i = 0; i < kRun.size(); ++i) {
            // Notes start 0.08 s apart and last 0.3 s, so they overlap; the last ends at 0.54 s,
            // inside the 0.7 s clip.
            sum += Synth::Note(t, 0.08f * static_cast<float>(i), 0.3f,
                               Synth::MidiToFrequency(kRun[i]));
        }
        return 0.45f * sum;
    });
    return std::make_shared<engine::AudioClip>(kUpgradeSound, std::move(samples),
                                               Synth::kSampleRate);
}

}  // namespace

// Ten ticks a second, so a loop of it runs under the counting numbers.
std::shared_ptr<engine::AudioClip> CountingTick() {
    auto samples = Synth::Render(0.1f, [](float t) {
        // The tick sounds for 0.03 s and the rest of the 0.1 s clip is silent, which separates the
        // ticks when it loops.
        return 0.35f * Synth::Note(t, 0.0f, 0.03f, 2400.0f) * std::exp(-120.0f * t);
    });
    return std::make_shared<engine::AudioClip>(kCountingTick, std::move(samples),
                                               Synth::kSampleRate);
}

std::shared_ptr<engine::AudioClip> LandingThud() {
    auto samples = Synth::Render(0.25f, [](float t) {
        // Note multiplies the frequency by the time, so a falling frequency is heard dropping
        // twice as fast: from 110 Hz to about 30 Hz at the end, not 70.
        return 0.9f * Synth::Note(t, 0.0f, 0.25f, 110.0f - 160.0f * t) * std::exp(-14.0f * t);
    });
    return std::make_shared<engine::AudioClip>(kLandingThud, std::move(samples),
                                               Synth::kSampleRate);
}

void RegisterSounds(engine::AssetLoader& assets) {
    assets.Register<engine::AudioClip>(kMenuMusic, MenuMusic);
    assets.Register<engine::AudioClip>(kButtonClick, ButtonClick);
    assets.Register<engine::AudioClip>(kCashRegister, CashRegister);
    assets.Register<engine::AudioClip>(kUpgradeSound, Upgrade);
    assets.Register<engine::AudioClip>(kCountingTick, CountingTick);
    assets.Register<engine::AudioClip>(kLandingThud, LandingThud);
}

}  // namespace content
