#include "content/sounds/SoundLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"

namespace content {
namespace {

// One note of the menu music: when it starts and how long it lasts in beats, its pitch, level and
// voice.
struct NotaMusica {
    float inicio;
    float duracion;
    int nota;
    float nivel;
    bool punteada;
};

// Adds a note to the piece: a plucked note decays like a guitar, a held one swells like a pad.
void Tocar(std::vector<float>& pieza, const NotaMusica& n, float segundos_por_pulso) {
    const float frecuencia = Synth::MidiToFrequency(n.nota);
    const float largo = n.duracion * segundos_por_pulso;
    const auto desde = static_cast<size_t>(n.inicio * segundos_por_pulso * Synth::kSampleRate);
    const auto muestras = static_cast<size_t>((largo + 0.3f) * Synth::kSampleRate);
    for (size_t i = 0; i < muestras && desde + i < pieza.size(); ++i) {
        const float t = static_cast<float>(i) / Synth::kSampleRate;
        const float ataque = std::min(1.0f, t / (n.punteada ? 0.005f : 0.12f));
        const float cola = t < largo ? 1.0f : std::max(0.0f, 1.0f - (t - largo) / 0.3f);
        const float caida = n.punteada ? std::exp(-3.0f * t) : 1.0f;
        const float fase = 6.2831853f * frecuencia * t;
        const float timbre = std::sin(fase) + 0.35f * std::sin(2.0f * fase) +
                             (n.punteada ? 0.2f * std::sin(3.0f * fase) : 0.0f);
        pieza[desde + i] += n.nivel * ataque * cola * caida * timbre;
    }
}

// The menus' music: 32 bars at 120 beats a minute (64 s) of a driving rock-pop progression in four
// sections (verse, lift, chorus, bridge), each with its own chords, bass pattern and a melody
// that answers itself, so the loop is heard once a minute rather than every few seconds.
std::shared_ptr<engine::AudioClip> MenuMusic() {
    constexpr float kSegundosPorPulso = 0.5f;
    constexpr int kCompases = 32;
    // Root notes of each bar's chord (minor chords are marked by a 1 in the second table).
    constexpr std::array<int, kCompases> kRaices = {57, 53, 48, 55, 57, 53, 48, 55, 50, 53, 57,
                                                    55, 50, 53, 55, 55, 53, 55, 57, 57, 53, 55,
                                                    48, 52, 50, 48, 53, 55, 50, 52, 53, 55};
    constexpr std::array<int, kCompases> kMenor = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0,
                                                   0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0};
    // Scale steps of the melody for each half bar, per section; -1 is a rest.
    constexpr std::array<std::array<int, 16>, 4> kMelodias = {{
        {0, 2, 4, 2, 0, -1, 4, 5, 4, 2, 0, 2, 4, -1, 2, 0},
        {4, 5, 7, 5, 4, 2, 4, -1, 7, 9, 7, 5, 4, 5, 2, -1},
        {7, 7, 9, 7, 4, 2, 4, 5, 7, 9, 11, 9, 7, 5, 4, -1},
        {2, -1, 4, 5, 2, -1, 0, 2, 4, 5, 7, 5, 4, 2, 0, -1},
    }};
    constexpr std::array<int, 7> kEscala = {0, 2, 3, 5, 7, 8, 10};
    std::vector<float> pieza(
        static_cast<size_t>(kCompases * 4 * kSegundosPorPulso * Synth::kSampleRate));
    for (int compas = 0; compas < kCompases; ++compas) {
        const float inicio = 4.0f * static_cast<float>(compas);
        const int raiz = kRaices[static_cast<size_t>(compas)];
        const int tercera = kMenor[static_cast<size_t>(compas)] != 0 ? 3 : 4;
        for (int voz : {0, tercera, 7}) {
            Tocar(pieza, {inicio, 3.9f, raiz + voz, 0.09f, false}, kSegundosPorPulso);
        }
        const int seccion = compas / 8;
        for (int corchea = 0; corchea < 8; ++corchea) {
            const int paso = seccion % 2 == 0 ? corchea % 4 : corchea % 3;
            const int bajo = raiz - 24 + (paso == 2 ? 7 : paso == 3 ? 12 : 0);
            Tocar(pieza, {inicio + 0.5f * static_cast<float>(corchea), 0.4f, bajo, 0.22f, true},
                  kSegundosPorPulso);
        }
        const auto& melodia = kMelodias[static_cast<size_t>(seccion)];
        for (int medio = 0; medio < 2; ++medio) {
            const int grado = melodia[static_cast<size_t>((compas % 8) * 2 + medio)];
            if (grado < 0) {
                continue;
            }
            const int nota = 69 + kEscala[static_cast<size_t>(grado % 7)] + 12 * (grado / 7);
            Tocar(pieza, {inicio + 2.0f * static_cast<float>(medio), 1.8f, nota, 0.16f, true},
                  kSegundosPorPulso);
        }
    }
    std::vector<std::int16_t> samples(pieza.size());
    for (size_t i = 0; i < pieza.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(std::clamp(pieza[i], -1.0f, 1.0f) * 32000.0f);
    }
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

namespace {

// A clear tone with a soft edge at each end, so it starts and stops without a click; `overtone`
// adds the octave that makes a low beep cut through the engine.
std::shared_ptr<engine::AudioClip> Beep(const char* name, float frequency, float seconds,
                                        float overtone) {
    auto samples = Synth::Render(seconds, [frequency, seconds, overtone](float t) {
        const float edge = std::min({1.0f, t / 0.004f, (seconds - t) / 0.02f});
        const float phase = 6.2831853f * frequency * t;
        return 0.3f * edge * (std::sin(phase) + overtone * std::sin(2.0f * phase));
    });
    return std::make_shared<engine::AudioClip>(name, std::move(samples), Synth::kSampleRate);
}

std::shared_ptr<engine::AudioClip> RefusalBuzz() {
    auto samples = Synth::Render(0.36f, [](float t) {
        const float u = t < 0.18f ? t : t - 0.18f;
        const float edge = std::min({1.0f, u / 0.005f, (0.15f - u) / 0.02f});
        const float phase = 6.2831853f * 180.0f * u;
        const float tone =
            std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 0.3f * std::sin(3.0f * phase);
        return u < 0.15f ? 0.35f * edge * tone : 0.0f;
    });
    return std::make_shared<engine::AudioClip>(kRefusalBuzz, std::move(samples),
                                               Synth::kSampleRate);
}

}  // namespace

void RegisterSounds(engine::AssetLoader& assets) {
    assets.Register<engine::AudioClip>(kStartLightBeep,
                                       [] { return Beep(kStartLightBeep, 880.0f, 0.25f, 0.3f); });
    assets.Register<engine::AudioClip>(kStartGoBeep,
                                       [] { return Beep(kStartGoBeep, 1760.0f, 0.6f, 0.0f); });
    assets.Register<engine::AudioClip>(kRefusalBuzz, RefusalBuzz);
    assets.Register<engine::AudioClip>(kMenuMusic, MenuMusic);
    assets.Register<engine::AudioClip>(kButtonClick, ButtonClick);
    assets.Register<engine::AudioClip>(kCashRegister, CashRegister);
    assets.Register<engine::AudioClip>(kUpgradeSound, Upgrade);
    assets.Register<engine::AudioClip>(kCountingTick, CountingTick);
    assets.Register<engine::AudioClip>(kLandingThud, LandingThud);
}

}  // namespace content
