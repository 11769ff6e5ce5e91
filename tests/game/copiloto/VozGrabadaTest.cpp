#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/Content.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/audio/WaveFile.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "game/copiloto/VozCopiloto.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/EstadoLimpio.h"

namespace {

constexpr int kRate = 44100;
// The loudness of the sound is compared over windows of this many seconds.
constexpr float kVentana = 0.01f;

std::filesystem::path TempPath(const char* suffix) {
    return std::filesystem::temp_directory_path() /
           ("rally_voz_test_" + std::to_string(getpid()) + suffix);
}

// OpenAL reads its settings once, before the first device opens: the mix goes to a wave file.
void GrabarEnArchivo() {
    std::ofstream conf(TempPath(".conf"));
    conf << "[general]\nchannels = mono\nsample-type = int16\nfrequency = " << kRate
         << "\n[wave]\nfile = " << TempPath(".wav").string() << "\n";
    conf.close();
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", TempPath(".conf").c_str(), 1);
}

// Root mean square of each window of a clip's samples.
std::vector<float> Envolvente(const std::vector<std::int16_t>& muestras, int frecuencia) {
    const auto ancho = static_cast<size_t>(kVentana * static_cast<float>(frecuencia));
    std::vector<float> env;
    for (size_t i = 0; i + ancho <= muestras.size(); i += ancho) {
        double suma = 0.0;
        for (size_t k = i; k < i + ancho; ++k) {
            suma += static_cast<double>(muestras[k]) * muestras[k];
        }
        env.push_back(static_cast<float>(std::sqrt(suma / static_cast<double>(ancho))));
    }
    return env;
}

// Where `patron` is most like `senal`, in windows, and how alike it is there (the normalised
// correlation, 1 for the same shape).
std::pair<size_t, float> DondeSeOye(const std::vector<float>& senal,
                                    const std::vector<float>& patron) {
    std::pair<size_t, float> mejor{0, -1.0f};
    for (size_t d = 0; d + patron.size() <= senal.size(); ++d) {
        double sp = 0.0, ss = 0.0, pp = 0.0;
        for (size_t k = 0; k < patron.size(); ++k) {
            sp += static_cast<double>(senal[d + k]) * patron[k];
            ss += static_cast<double>(senal[d + k]) * senal[d + k];
            pp += static_cast<double>(patron[k]) * patron[k];
        }
        const float parecido =
            ss > 0.0 && pp > 0.0 ? static_cast<float>(sp / std::sqrt(ss * pp)) : 0.0f;
        if (parecido > mejor.second) {
            mejor = {d, parecido};
        }
    }
    return mejor;
}

// Two calls said through the sound device, recorded as the player hears them: the recording
// holds each call, the first one first, the second straight after it.
TEST(VozGrabadaTest, TheCallsAreHeardOneAfterTheOtherInTheOrderGiven) {
    GrabarEnArchivo();
    const rally_test::EstadoLimpio estado;
    {
        engine::Runtime runtime;
        engine::HeadlessHost host{runtime, 0.02f};
        content::RegisterContent(runtime);
        runtime.GetLoader().Load("RALLY_4_ETAPA_2_CORCEGA");
        host.Step();
        auto device = engine::OpenAlAudioDevice::Open();
        if (!device) {
            GTEST_SKIP() << "no OpenAL device could be opened, not even the wave-file writer";
        }
        engine::AudioDevice::Install(std::move(device));
        auto* voz = runtime.ActiveScene().FindScript<rally::VozCopiloto>();
        ASSERT_NE(voz, nullptr);
        // Only the voice is heard: the car's engine and the rest stay quiet.
        for (engine::AudioSource* fuente : engine::AudioSource::All()) {
            fuente->SetMute(fuente != voz->fuente);
        }
        const std::vector<std::string_view> primera{"horquilla", "izquierda", "no_cortar"};
        const std::vector<std::string_view> segunda{"dos", "derecha", "d30"};
        voz->Decir(primera);
        voz->Decir(segunda);
        const float total = voz->SegundosPendientes();
        // The game's clock kept with the device's, which plays in real time.
        const auto inicio = std::chrono::steady_clock::now();
        for (int frame = 1; frame * 0.02f < total + 0.8f; ++frame) {
            host.Step();
            std::this_thread::sleep_until(inicio + std::chrono::milliseconds(20 * frame));
        }
        engine::AudioDevice::Install(nullptr);

        const auto grabada = engine::WaveFile::Read(TempPath(".wav"), "grabada");
        std::filesystem::remove(TempPath(".wav"));
        std::filesystem::remove(TempPath(".conf"));
        ASSERT_NE(grabada, nullptr);
        const std::vector<float> oida = Envolvente(grabada->Samples(), grabada->SampleRate());
        const auto a = voz->Unir(primera);
        const auto b = voz->Unir(segunda);
        const auto [en_a, como_a] = DondeSeOye(oida, Envolvente(a->Samples(), a->SampleRate()));
        const auto [en_b, como_b] = DondeSeOye(oida, Envolvente(b->Samples(), b->SampleRate()));
        EXPECT_GT(como_a, 0.9f);
        EXPECT_GT(como_b, 0.9f);
        // The second call starts once the first has ended, straight after it: the voice waits
        // for the device to report the first one done, a frame or a few of the device's own.
        const float hueco =
            (static_cast<float>(en_b) - static_cast<float>(en_a)) * kVentana - a->Length();
        EXPECT_GE(hueco, -kVentana);
        EXPECT_LE(hueco, 0.5f);

        // Nothing else is heard: from the first sound to the last, the two calls and the gap.
        const float umbral = 0.05f * *std::max_element(oida.begin(), oida.end());
        const auto primero =
            std::find_if(oida.begin(), oida.end(), [&](float e) { return e > umbral; });
        const auto ultimo =
            std::find_if(oida.rbegin(), oida.rend(), [&](float e) { return e > umbral; });
        const float oido = static_cast<float>(std::distance(primero, ultimo.base())) * kVentana;
        EXPECT_NEAR(oido, a->Length() + b->Length() + hueco, 0.1f);
    }
}

}  // namespace
