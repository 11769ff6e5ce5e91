/*
 * Registers one loader function per language and word, so that a word's recording can be fetched
 * by its asset path. Running that function reads the wave file and passes it through SinSilencios,
 * which returns a trimmed copy.
 */
#include "content/copiloto/ClipsVozCopiloto.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WaveFile.h"
#include "engine/core/Log.h"
#include "game/copiloto/FraseCopiloto.h"
#include "game/copiloto/VozCopiloto.h"

namespace content {
namespace {

// Below this a sample is silence; a few milliseconds of it stay on each side so a word does not
// start or stop with a click.
constexpr int kUmbralSilencio = 400;
constexpr float kMargenSegundos = 0.012f;

// Closes in from both ends to the first and last loud samples, then widens the range by the
// margin. In a clip with no loud sample both indices end at its size, so just the last margin's
// worth of samples is kept.
std::shared_ptr<engine::AudioClip> SinSilencios(const engine::AudioClip& clip) {
    const std::vector<std::int16_t>& s = clip.Samples();
    std::size_t primero = 0;
    std::size_t ultimo = s.size();
    while (primero < s.size() && std::abs(s[primero]) < kUmbralSilencio) {
        ++primero;
    }
    while (ultimo > primero && std::abs(s[ultimo - 1]) < kUmbralSilencio) {
        --ultimo;
    }
    // Counted in samples over all channels: at 22050 Hz, 0.012 s gives 264 frames, or 528 samples
    // in stereo.
    const auto margen =
        static_cast<std::size_t>(kMargenSegundos * static_cast<float>(clip.SampleRate())) *
        static_cast<std::size_t>(clip.Channels());
    // The indices are unsigned, so subtracting a larger margin would wrap round to a huge value.
    primero = primero > margen ? primero - margen : 0;
    ultimo = std::min(s.size(), ultimo + margen);
    return std::make_shared<engine::AudioClip>(
        clip.Name(),
        std::vector<std::int16_t>(s.begin() + static_cast<std::ptrdiff_t>(primero),
                                  s.begin() + static_cast<std::ptrdiff_t>(ultimo)),
        clip.SampleRate(), clip.Channels());
}

}  // namespace

std::filesystem::path ClipsVozCopiloto::Carpeta() {
    return RALLY_VOZ_DIR;
}

void ClipsVozCopiloto::Registrar(engine::AssetLoader& assets) {
    // Passing an error_code makes a failed directory query return false and not throw.
    std::error_code error;
    if (!std::filesystem::is_directory(Carpeta(), error)) {
        engine::Log::Warning("co-driver: no voice clips in " + Carpeta().string() +
                             "; the calls are shown on the strip but not spoken");
        return;
    }
    for (const char* idioma : {"es", "en"}) {
        for (const std::string_view palabra : rally::FraseCopiloto::Palabras()) {
            const std::filesystem::path ruta = Carpeta() / idioma / (std::string(palabra) + ".wav");
            assets.Register<engine::AudioClip>(
                rally::VozCopiloto::Ruta(idioma, palabra),
                [ruta]() -> std::shared_ptr<engine::AudioClip> {
                    const auto clip = engine::WaveFile::Read(ruta, ruta.stem().string());
                    if (clip == nullptr) {
                        engine::Log::Warning("co-driver: no voice clip at " + ruta.string() +
                                             "; that word is left unsaid");
                        return nullptr;
                    }
                    return SinSilencios(*clip);
                });
        }
    }
}

}  // namespace content
