#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/PreferencesStore.h"
#include "game/copiloto/Copiloto.h"
#include "game/race/GestionarSalida.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/ControlSonidosPlayer.h"
#include "game/vehicle/EfectosCoche.h"
#include "game/vehicle/RPM.h"
#include "tests/support/EstadoLimpio.h"

namespace {

constexpr int kRate = 48000;
constexpr float kFrame = 0.02f;
constexpr int kMuestrasPorFrame = 960;
constexpr double kPi = 3.14159265358979;

// The game's own mix, taken from OpenAL's loopback device frame by frame as the host updates the
// sound: exactly what a player's speaker would get, without a sound card or real time.
class Grabadora : public engine::AudioDevice {
  public:
    explicit Grabadora(std::unique_ptr<engine::OpenAlAudioDevice> device)
        : device_(std::move(device)) {}

    void Update(float dt, const engine::SceneObject* listener) override {
        device_->Update(dt, listener);
        const std::vector<float> mix = device_->Render(kMuestrasPorFrame);
        for (size_t i = 0; i + 1 < mix.size(); i += 2) {
            izquierda.push_back(mix[i]);
            derecha.push_back(mix[i + 1]);
        }
    }
    const char* Name() const override { return "recorder"; }

    std::vector<float> izquierda;
    std::vector<float> derecha;

  private:
    std::unique_ptr<engine::OpenAlAudioDevice> device_;
};

// What the car was doing in each frame, to read the recording against.
struct Momento {
    float tiempo;
    float rpm;
    float velocidad;
    bool derrapando;
    bool gravilla;
};

// Power of the recording at `hz` over samples [desde, hasta) (Goertzel), per sample.
double Potencia(const std::vector<float>& x, size_t desde, size_t hasta, double hz) {
    const double w = 2.0 * kPi * hz / kRate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (size_t i = desde; i < hasta && i < x.size(); ++i) {
        const double s = x[i] + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double n = static_cast<double>(hasta - desde);
    return (s1 * s1 + s2 * s2 - c * s1 * s2) / (n * n);
}

// Power summed over a band, at steps fine enough for a window of `hasta - desde` samples.
double PotenciaBanda(const std::vector<float>& x, size_t desde, size_t hasta, double bajo,
                     double alto) {
    const double paso = static_cast<double>(kRate) / static_cast<double>(hasta - desde);
    double suma = 0.0;
    for (double hz = bajo; hz <= alto; hz += paso) {
        suma += Potencia(x, desde, hasta, hz);
    }
    return suma;
}

double Decibelios(double a, double b) {
    return 10.0 * std::log10(a / std::max(b, 1e-20));
}

// The repetition rate of the sound over a window, by autocorrelation, between 25 and 400 Hz.
double Fundamental(const std::vector<float>& x, size_t desde, size_t hasta) {
    const size_t menor = kRate / 400;
    const size_t mayor = kRate / 25;
    double mejor = -1.0;
    size_t retardo = menor;
    for (size_t lag = menor; lag <= mayor; ++lag) {
        double suma = 0.0;
        double e1 = 1e-12;
        double e2 = 1e-12;
        for (size_t i = desde; i + lag < hasta; ++i) {
            suma += x[i] * x[i + lag];
            e1 += x[i] * x[i];
            e2 += x[i + lag] * x[i + lag];
        }
        const double r = suma / std::sqrt(e1 * e2);
        // A later lag must be clearly better: the first strong repeat is the period.
        if (r > mejor + 0.02) {
            mejor = r;
            retardo = lag;
        }
    }
    return static_cast<double>(kRate) / static_cast<double>(retardo);
}

size_t Muestra(float tiempo, float inicio) {
    return static_cast<size_t>(std::max(0.0f, tiempo - inicio) * kRate);
}

class SonidoCarreraTest : public rally_test::JuegoTest {
  protected:
    void SetUp() override {
        // The co-driver's voice is heard in the mix too; these measures are of the car's sounds.
        store->SetInt(rally::Copiloto::kClaveModo, rally::Copiloto::kSoloIconos);
        rally::VariablesGlobales::coche_seleccionado = 0;
        auto loopback = engine::OpenAlAudioDevice::OpenLoopback(kRate);
        ASSERT_NE(loopback, nullptr);
        auto grabadora = std::make_unique<Grabadora>(std::move(loopback));
        grabadora_ = grabadora.get();
        engine::AudioDevice::Install(std::move(grabadora));
        content::RegisterContent(runtime_);
        content::SetPilotoAutomatico(true);
        piloto_ = content::ActivarPilotoAutomaticoEnCarreras(runtime_);
    }
    void TearDown() override {
        piloto_ = {};
        content::SetPilotoAutomatico(false);
        engine::AudioDevice::Install(nullptr);
    }

    // One frame, and what the player's car did in it.
    void Paso() {
        host_.Step();
        const engine::SceneObject* coche = runtime_.ActiveScene().FindWithTag("Player");
        if (coche == nullptr) {
            momentos_.push_back({Ahora(), 0.0f, 0.0f, false, false});
            return;
        }
        const auto* rpm = coche->GetComponent<rally::RPM>();
        const auto* efectos = coche->GetComponent<rally::EfectosCoche>();
        const auto* control = coche->GetComponent<rally::ControlCochePlayer>();
        const auto* sonidos = coche->GetComponent<rally::ControlSonidosPlayer>();
        const bool gravilla = sonidos->sonido_gravilla != nullptr &&
                              !sonidos->sonido_gravilla->Mute() &&
                              sonidos->sonido_gravilla->Volume() > 0.3f;
        momentos_.push_back(
            {Ahora(), rpm->rpm, control->velocidad_rigidbody, efectos->derrapando, gravilla});
    }
    void Hasta(float tiempo) {
        while (Ahora() < tiempo) {
            Paso();
        }
    }
    float Ahora() { return runtime_.GetClock().Time(); }

    engine::Runtime runtime_;
    engine::HeadlessHost host_{runtime_, kFrame};
    Grabadora* grabadora_ = nullptr;
    engine::SceneLoader::Subscription piloto_;
    std::vector<Momento> momentos_;
};

// One run down the first stage, heard through the game's own mix: the start lights, revving on
// the line, the climb through the gears, and a slide on the gravel.
TEST_F(SonidoCarreraTest, TheStageSoundsAsThePlayerDrives) {
    runtime_.GetLoader().Load("RALLY_0_ETAPA_1_GRAN_BRETANA");
    host_.Step();
    const float inicio = Ahora();
    ASSERT_EQ(grabadora_->izquierda.size(), static_cast<size_t>(kMuestrasPorFrame));
    grabadora_->izquierda.clear();
    grabadora_->derecha.clear();
    const auto* salida = runtime_.ActiveScene().FindScript<rally::GestionarSalida>();
    ASSERT_NE(salida, nullptr);
    Hasta(33.0f);
    // A bump that throws the tail out at speed, as a rut in the gravel would: the car slides.
    auto* cuerpo = runtime_.ActiveScene().FindWithTag("Player")->GetComponent<engine::RigidBody>();
    ASSERT_NE(cuerpo, nullptr);
    cuerpo->SetAngularVelocity({0.0f, 1.2f, 0.0f});
    Hasta(36.0f);
    const std::vector<float>& x = grabadora_->izquierda;
    auto at = [&](float t) { return Muestra(t, inicio); };

    // A beep with each light and a higher one at lights out, well above what plays before it.
    const float luces[] = {salida->tiempo_semaforo_1, salida->tiempo_semaforo_2,
                           salida->tiempo_semaforo_3};
    for (float luz : luces) {
        const double durante = Potencia(x, at(luz + 0.03f), at(luz + 0.2f), 880.0);
        const double antes = Potencia(x, at(luz - 0.3f), at(luz - 0.13f), 880.0);
        std::printf("light at %.2f s: 880 Hz %.1f dB over the moment before\n", luz,
                    Decibelios(durante, antes));
        EXPECT_GT(Decibelios(durante, antes), 15.0) << "light at " << luz;
    }
    const float fuera = salida->tiempo_salida;
    const double salida_durante = Potencia(x, at(fuera + 0.05f), at(fuera + 0.4f), 1760.0);
    const double salida_antes = Potencia(x, at(fuera - 0.6f), at(fuera - 0.25f), 1760.0);
    std::printf("lights out at %.2f s: 1760 Hz %.1f dB over the moment before\n", fuera,
                Decibelios(salida_durante, salida_antes));
    EXPECT_GT(Decibelios(salida_durante, salida_antes), 15.0);

    // No click anywhere while revving on the line and climbing through the gears.
    float salto = 0.0f;
    size_t donde = 0;
    for (const std::vector<float>* canal : {&grabadora_->izquierda, &grabadora_->derecha}) {
        for (size_t i = at(9.4f) + 1; i < at(30.0f) && i < canal->size(); ++i) {
            const float paso = std::abs((*canal)[i] - (*canal)[i - 1]);
            if (paso > salto) {
                salto = paso;
                donde = i;
            }
        }
    }
    std::printf("largest step between samples while revving: %.3f at %.3f s\n", salto,
                inicio + static_cast<float>(donde) / kRate);
    EXPECT_LT(salto, 0.1f);

    // The note follows the revs: the repetition rate over the revs stays one engine's
    // (firing rate rpm / 30 Hz, or its half-order beat), whatever the revs, through the first
    // gears before the gravel gets loud.
    std::vector<double> cocientes;
    std::printf("  time  rpm   heard Hz  heard / (rpm/30)\n");
    for (const Momento& m : momentos_) {
        const bool medible = m.tiempo > fuera + 0.5f && m.tiempo < 15.5f && m.rpm > 2500.0f;
        if (!medible || static_cast<int>(std::lround(m.tiempo * 50.0f)) % 5 != 0) {
            continue;
        }
        const double hz = Fundamental(x, at(m.tiempo - 0.05f), at(m.tiempo + 0.05f));
        double q = hz / (m.rpm / 30.0);
        while (q < 0.72) {
            q *= 2.0;
        }
        while (q > 1.44) {
            q /= 2.0;
        }
        std::printf("  %5.2f %5.0f  %7.1f  %.2f\n", m.tiempo, m.rpm, hz, q);
        cocientes.push_back(q);
    }
    ASSERT_GE(cocientes.size(), 8U);
    std::sort(cocientes.begin(), cocientes.end());
    const double mediana = cocientes[cocientes.size() / 2];
    size_t siguen = 0;
    for (double q : cocientes) {
        siguen += std::abs(q / mediana - 1.0) < 0.08 ? 1 : 0;
    }
    EXPECT_GE(siguen * 10, cocientes.size() * 9) << "median " << mediana;
    float rpm_menor = 1e9f;
    float rpm_mayor = 0.0f;
    for (const Momento& m : momentos_) {
        if (m.tiempo > fuera + 0.5f && m.tiempo < 15.5f && m.rpm > 2500.0f) {
            rpm_menor = std::min(rpm_menor, m.rpm);
            rpm_mayor = std::max(rpm_mayor, m.rpm);
        }
    }
    EXPECT_GT(rpm_mayor, 1.8f * rpm_menor);

    // Most of the engine's sound lies where a phone's speaker plays it, at idle as at speed.
    for (const float t : {7.5f, 14.0f, 29.0f}) {
        const double voz = PotenciaBanda(x, at(t), at(t + 0.1f), 300.0, 3000.0);
        const double todo = PotenciaBanda(x, at(t), at(t + 0.1f), 20.0, 8000.0);
        std::printf("at %.1f s: %.0f%% of the sound between 300 Hz and 3 kHz\n", t,
                    100.0 * voz / todo);
        EXPECT_GT(voz / todo, 0.6) << "at " << t << " s";
    }

    // Sliding on the gravel: the squeal stands 10 dB above the gravel noise in its own band.
    double con_derrape = 0.0;
    double sin_derrape = 0.0;
    int n_con = 0;
    int n_sin = 0;
    for (const Momento& m : momentos_) {
        if (!m.gravilla || m.tiempo < fuera) {
            continue;
        }
        const double p = PotenciaBanda(x, at(m.tiempo - 0.02f), at(m.tiempo), 1900.0, 2100.0);
        if (m.derrapando) {
            con_derrape += p;
            ++n_con;
        } else {
            sin_derrape += p;
            ++n_sin;
        }
    }
    std::printf("gravel frames: %d sliding, %d rolling\n", n_con, n_sin);
    ASSERT_GT(n_con, 10);
    ASSERT_GT(n_sin, 10);
    const double margen = Decibelios(con_derrape / n_con, sin_derrape / n_sin);
    std::printf("squeal over gravel, 1.9-2.1 kHz: %.1f dB\n", margen);
    EXPECT_GT(margen, 10.0);
}

}  // namespace
