/*
 * Synthesises the car sounds from sine waves and hashed noise and registers a factory for each
 * under its asset name. Each builder gives Synth::Render a function of time in seconds and wraps
 * the samples in a clip. The loops share one length, in which their tones complete whole cycles
 * and their noise repeats, so the end meets the start. The impact is a short one-shot that dies
 * away instead.
 */
#include "content/cars/SonidosCoche.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/sounds/Synth.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"

namespace content {
namespace {

constexpr float kDuracionBucle = 8.0f;
constexpr float kDosPi = 6.28318530718f;

// Repeatable noise in [-1, 1] for an integer position.
float Ruido(std::uint32_t n) {
    // Unsigned overflow wraps by definition, so the hash is repeatable. The mask leaves 0 to 2^31
    // - 1 and the divisor is 2^30: a masked value of 0 gives 1, and 2^30 gives 0.
    n = (n << 13U) ^ n;
    n = n * (n * n * 15731U + 789221U) + 1376312589U;
    return 1.0f - static_cast<float>(n & 0x7fffffffU) / 1073741824.0f;
}

// Noise smoothed to `rate` values a second that repeats every `period` seconds.
float RuidoSuave(float t, float rate, float period, std::uint32_t semilla) {
    // The number of noise points in one period, which must be at least 1 because it is the modulus
    // below. At 40 values a second over 8 s there are 320, and point 319 blends back into point 0.
    // The time must not be negative, since it is converted to an unsigned index.
    const auto puntos = static_cast<std::uint32_t>(rate * period);
    const float x = t * rate;
    const auto i = static_cast<std::uint32_t>(x);
    const float f = x - std::floor(x);
    // Smoothstep has zero slope at both ends, so the curve passes each point without a kink: f =
    // 0.25 gives 0.156 and f = 0.5 gives 0.5.
    const float s = f * f * (3.0f - 2.0f * f);
    const float a = Ruido((i % puntos) + semilla * 7919U);
    const float b = Ruido(((i + 1U) % puntos) + semilla * 7919U);
    return a + (b - a) * s;
}

// One engine character: firing frequency (a whole number of cycles in the loop), the weight of
// its harmonics, a slow wobble and some intake noise.
struct Motor {
    // In hertz, and a multiple of 0.25, because the pulse at half this frequency must also close
    // in eight seconds: 62.5 Hz makes 500 cycles and 250 pulses.
    float frecuencia;
    std::array<float, 5> armonicos;
    float vibracion;
    float ruido;
};

// A row's position is the number in its asset name. Raising kNumeroSonidosMotor without adding a
// row would leave a zero-filled, silent engine at the end.
constexpr std::array<Motor, kNumeroSonidosMotor> kMotores = {{
    {80.0f, {1.0f, 0.6f, 0.45f, 0.25f, 0.15f}, 0.04f, 0.10f},
    {92.5f, {1.0f, 0.3f, 0.6f, 0.1f, 0.3f}, 0.03f, 0.14f},
    {70.0f, {1.0f, 0.8f, 0.2f, 0.4f, 0.1f}, 0.05f, 0.08f},
    {105.0f, {0.8f, 1.0f, 0.3f, 0.3f, 0.2f}, 0.02f, 0.16f},
    {62.5f, {1.0f, 0.5f, 0.5f, 0.35f, 0.3f}, 0.06f, 0.12f},
}};

// The index is not checked and must lie from 0 to kNumeroSonidosMotor - 1.
std::shared_ptr<engine::AudioClip> SonidoMotor(int indice) {
    const Motor& m = kMotores[static_cast<size_t>(indice)];
    auto samples = Synth::Render(kDuracionBucle, [&m, indice](float t) {
        // The wobble runs a whole number of times in the loop (1/8 Hz steps).
        const float fase =
            kDosPi * m.frecuencia * t + m.vibracion * std::sin(kDosPi * 0.5f * t) * kDosPi;
        float suma = 0.0f;
        for (size_t h = 0; h < m.armonicos.size(); ++h) {
            suma += m.armonicos[h] * std::sin(fase * static_cast<float>(h + 1));
        }
        // Swings the level between 0.5 and 1 once every two firing cycles.
        const float pulso = 0.75f + 0.25f * std::sin(fase * 0.5f);
        const float aire = m.ruido * RuidoSuave(t, 3000.0f, kDuracionBucle,
                                                static_cast<std::uint32_t>(indice) + 1U);
        // The factor 0.3 keeps the sum inside [-1, 1]: the heaviest row has weights adding up to
        // 2.7 plus 0.16 of noise, at most 0.858.
        return 0.3f * (suma * pulso + aire);
    });
    return std::make_shared<engine::AudioClip>("MotorPlayer/SonidoRally_" + std::to_string(indice),
                                               std::move(samples), Synth::kSampleRate);
}

std::shared_ptr<engine::AudioClip> Ralenti() {
    auto samples = Synth::Render(kDuracionBucle, [](float t) {
        const float fase = kDosPi * 30.0f * t;
        return 0.25f *
               (std::sin(fase) + 0.5f * std::sin(2.0f * fase) +
                0.2f * RuidoSuave(t, 800.0f, kDuracionBucle, 11U)) *
               (0.8f + 0.2f * std::sin(fase * 0.5f));
    });
    return std::make_shared<engine::AudioClip>(kSonidoRalenti, std::move(samples),
                                               Synth::kSampleRate);
}

std::shared_ptr<engine::AudioClip> Gravilla() {
    auto samples = Synth::Render(kDuracionBucle, [](float t) {
        const float crujido = RuidoSuave(t, 6000.0f, kDuracionBucle, 21U);
        // Slow noise that moves the level of the fast crackle between 0.2 and 1.
        const float granos = RuidoSuave(t, 40.0f, kDuracionBucle, 22U);
        return 0.35f * crujido * (0.6f + 0.4f * granos);
    });
    return std::make_shared<engine::AudioClip>(kSonidoGravilla, std::move(samples),
                                               Synth::kSampleRate);
}

std::shared_ptr<engine::AudioClip> Derrape() {
    auto samples = Synth::Render(kDuracionBucle, [](float t) {
        // The second term bends the pitch by up to 6 Hz either way, from 894 to 906 Hz, three
        // times a second.
        const float tono = kDosPi * 900.0f * t + 2.0f * std::sin(kDosPi * 3.0f * t);
        return 0.3f * (std::sin(tono) * (0.7f + 0.3f * RuidoSuave(t, 25.0f, kDuracionBucle, 31U)) +
                       0.3f * RuidoSuave(t, 8000.0f, kDuracionBucle, 32U));
    });
    return std::make_shared<engine::AudioClip>(kSonidoDerrape, std::move(samples),
                                               Synth::kSampleRate);
}

std::shared_ptr<engine::AudioClip> Impacto() {
    auto samples = Synth::Render(0.6f, [](float t) {
        // The envelope is down to about 0.0007 after 0.6 s, so the clip can stop there without an
        // audible step.
        const float golpe = std::exp(-12.0f * t);
        return golpe *
               (0.7f * RuidoSuave(t, 5000.0f, 0.6f, 41U) + 0.5f * std::sin(kDosPi * 70.0f * t));
    });
    return std::make_shared<engine::AudioClip>(kSonidoImpacto, std::move(samples),
                                               Synth::kSampleRate);
}

}  // namespace

void RegistrarSonidosCoche(engine::AssetLoader& assets) {
    for (int i = 0; i < kNumeroSonidosMotor; ++i) {
        // The index is captured by value, so the factory does not depend on the loop variable. The
        // name must match the one SonidoMotor gives its clip.
        assets.Register<engine::AudioClip>("MotorPlayer/SonidoRally_" + std::to_string(i),
                                           [i] { return SonidoMotor(i); });
    }
    assets.Register<engine::AudioClip>(kSonidoRalenti, Ralenti);
    assets.Register<engine::AudioClip>(kSonidoGravilla, Gravilla);
    assets.Register<engine::AudioClip>(kSonidoDerrape, Derrape);
    assets.Register<engine::AudioClip>(kSonidoImpacto, Impacto);
}

}  // namespace content
