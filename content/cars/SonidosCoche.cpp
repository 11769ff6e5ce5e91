#include "content/cars/SonidosCoche.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// A resonance of the exhaust or the intake: the harmonics near `centro` (Hz) sound louder.
struct Resonancia {
    float centro;
    float ancho;
    float ganancia;
};

// One engine character. A four-cylinder fires twice a revolution, so at the 6000 rpm of pitch 1
// the firing note is 200 Hz; its harmonics, shaped by two resonances, fill the few hundred hertz
// to 3 kHz that a phone's speaker plays as well as headphones do.
struct Motor {
    std::array<Resonancia, 2> resonancias;
    // Half-order beat: the uneven firing that makes an engine sound rough rather than a buzzer.
    float aspereza;
    float ruido;
};

constexpr float kFrecuenciaEncendido = 200.0f;
constexpr int kArmonicos = 16;

constexpr std::array<Motor, kNumeroSonidosMotor> kMotores = {{
    {{{{700.0f, 350.0f, 1.0f}, {1800.0f, 500.0f, 0.45f}}}, 0.25f, 0.05f},
    {{{{900.0f, 300.0f, 1.0f}, {2300.0f, 600.0f, 0.55f}}}, 0.18f, 0.07f},
    {{{{550.0f, 300.0f, 1.0f}, {1400.0f, 450.0f, 0.5f}}}, 0.35f, 0.04f},
    {{{{1100.0f, 400.0f, 1.0f}, {2600.0f, 500.0f, 0.6f}}}, 0.12f, 0.08f},
    {{{{600.0f, 250.0f, 1.0f}, {1600.0f, 600.0f, 0.4f}}}, 0.30f, 0.06f},
}};

float Envolvente(const std::array<Resonancia, 2>& resonancias, float frecuencia) {
    float suma = 0.08f;
    for (const Resonancia& r : resonancias) {
        const float d = (frecuencia - r.centro) / r.ancho;
        suma += r.ganancia * std::exp(-d * d);
    }
    return suma;
}

// Samples scaled so their loudest peak is `pico`: every car sound sits at a known level in the
// mix whatever its recipe.
std::vector<std::int16_t> Normalizar(std::vector<float> valores, float pico) {
    float mayor = 1e-6f;
    for (float v : valores) {
        mayor = std::max(mayor, std::abs(v));
    }
    std::vector<std::int16_t> samples(valores.size());
    for (size_t i = 0; i < valores.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(valores[i] / mayor * pico * 32000.0f);
    }
    return samples;
}

std::vector<float> Generar(float segundos, const auto& generador) {
    std::vector<float> valores(static_cast<size_t>(segundos * Synth::kSampleRate));
    for (size_t i = 0; i < valores.size(); ++i) {
        valores[i] = generador(static_cast<float>(i) / Synth::kSampleRate);
    }
    return valores;
}

// A loop of firing harmonics at `frecuencia` Hz. Every harmonic and the half-order beat run a
// whole number of cycles in the loop, so it joins without a click.
std::vector<float> NotaMotor(const Motor& m, float frecuencia, std::uint32_t semilla) {
    std::array<float, kArmonicos> pesos{};
    std::array<float, kArmonicos> fases{};
    for (int h = 0; h < kArmonicos; ++h) {
        const float f = frecuencia * static_cast<float>(h + 1);
        pesos[static_cast<size_t>(h)] = Envolvente(m.resonancias, f) / std::sqrt(1.0f + h);
        fases[static_cast<size_t>(h)] = kDosPi * 0.5f * (1.0f + Ruido(semilla * 31U + h));
    }
    return Generar(kDuracionBucle, [&](float t) {
        const float fase = kDosPi * frecuencia * t;
        float suma = 0.0f;
        for (size_t h = 0; h < pesos.size(); ++h) {
            suma += pesos[h] * std::sin(fase * static_cast<float>(h + 1) + fases[h]);
        }
        const float pulso = 1.0f - m.aspereza * (0.5f + 0.5f * std::sin(fase * 0.5f));
        const float aire = m.ruido * RuidoSuave(t, 4000.0f, kDuracionBucle, semilla);
        return suma * pulso + aire;
    });
}

std::shared_ptr<engine::AudioClip> SonidoMotor(int indice) {
    const Motor& m = kMotores[static_cast<size_t>(indice)];
    auto valores = NotaMotor(m, kFrecuenciaEncendido, static_cast<std::uint32_t>(indice) + 1U);
    return std::make_shared<engine::AudioClip>("MotorPlayer/SonidoRally_" + std::to_string(indice),
                                               Normalizar(std::move(valores), 0.22f),
                                               Synth::kSampleRate);
}

// The engine at idle, 1500 rpm at pitch 1: the same firing harmonics, rougher and lower.
std::shared_ptr<engine::AudioClip> Ralenti() {
    constexpr Motor kRalenti{{{{450.0f, 300.0f, 1.0f}, {1200.0f, 500.0f, 0.5f}}}, 0.45f, 0.05f};
    auto valores = NotaMotor(kRalenti, kFrecuenciaEncendido / 4.0f, 11U);
    return std::make_shared<engine::AudioClip>(
        kSonidoRalenti, Normalizar(std::move(valores), 0.25f), Synth::kSampleRate);
}

// Stones under the tyres: a low crunch of short grains, kept below 1.5 kHz so a skid stands out
// above it.
std::shared_ptr<engine::AudioClip> Gravilla() {
    auto valores = Generar(kDuracionBucle, [](float t) {
        const float crujido = RuidoSuave(t, 1800.0f, kDuracionBucle, 21U);
        const float granos = RuidoSuave(t, 40.0f, kDuracionBucle, 22U);
        return crujido * (0.6f + 0.4f * granos);
    });
    return std::make_shared<engine::AudioClip>(
        kSonidoGravilla, Normalizar(std::move(valores), 0.35f), Synth::kSampleRate);
}

// A tyre sliding: a wavering squeal around 2 kHz with a rough edge. Its tones run whole cycles in
// the loop and its waver is a loop-long noise, so it joins seamlessly.
std::shared_ptr<engine::AudioClip> Derrape() {
    auto valores = Generar(kDuracionBucle, [](float t) {
        const float vaiven = 40.0f * RuidoSuave(t, 6.0f, kDuracionBucle, 33U);
        const float tono = kDosPi * 2000.0f * t + vaiven;
        const float rugosidad = 0.7f + 0.3f * RuidoSuave(t, 30.0f, kDuracionBucle, 31U);
        return rugosidad * (std::sin(tono) + 0.35f * std::sin(1.5f * tono)) +
               0.15f * RuidoSuave(t, 9000.0f, kDuracionBucle, 32U);
    });
    return std::make_shared<engine::AudioClip>(kSonidoDerrape, Normalizar(std::move(valores), 0.9f),
                                               Synth::kSampleRate);
}

std::shared_ptr<engine::AudioClip> Impacto() {
    auto valores = Generar(0.6f, [](float t) {
        const float golpe = std::exp(-12.0f * t);
        return golpe *
               (0.7f * RuidoSuave(t, 5000.0f, 0.6f, 41U) + 0.5f * std::sin(kDosPi * 70.0f * t));
    });
    return std::make_shared<engine::AudioClip>(kSonidoImpacto, Normalizar(std::move(valores), 0.8f),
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
