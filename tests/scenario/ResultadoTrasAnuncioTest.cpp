/*
 * Plays the way from a finished stage to its result twice, once with an advert and once without,
 * and measures when the credits start and stop counting relative to the moment the result comes
 * into view. Each run sets the consent and the ad unit before it builds the runtime, passes
 * through the intro to the main menu, writes a finished race into the static game state and loads
 * the hand-over scene. With an advert the time reference moves to the frame after it closes, so
 * both runs are held to the same limits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "content/Content.h"
#include "engine/ads/HouseAdScreen.h"
#include "engine/audio/AudioListener.h"
#include "engine/consent/HouseConsentService.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/EscenaIntermediaIntersticial.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/ui_effects/EfectoNumerosProgresivos.h"
#include "tests/support/EstadoLimpio.h"

namespace {

using VG = rally::VariablesGlobales;

struct Caso {
    const char* nombre;
    bool con_anuncio;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Caso.
void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nombre;
}

// A stage just finished: the player fourth, with drift credits to count.
void EtapaTerminada() {
    VG::modo_juego = rally::ModoJuego::campeonato;
    VG::abandonar_carrera = false;
    VG::tiempo_rally = 104.37f;
    VG::creditos_conseguido_por_derrape = 640;
    for (int d = 1; d < VG::kNumeroPilotos; ++d) {
        VG::array_pilotos[d].SetTiempoEtapa(100.0f + static_cast<float>(d) * 1.7f);
    }
}

// The way from a race to its result: the hand-over scene, where the advert (if there is one)
// comes up, then the stage result, whose credits count up once the player can see them.
class ResultadoTrasAnuncioTest : public rally_test::JuegoTestConParametro<Caso> {
  protected:
    void SetUp() override {
        // The answer is stored before the runtime exists and dated with the current UTC day, so
        // its age is the same whatever day the test runs.
        store->SetString(engine::HouseConsentService::kAnswerKey, "accepted");
        store->SetString(
            engine::HouseConsentService::kDateKey,
            engine::HouseConsentService::FormatDay(std::chrono::year_month_day{
                std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())}));
        // An empty ad unit is refused by the advert service: no advert this run.
        rally::AdManager::EstablecerIdentificadorUnidad(
            GetParam().con_anuncio ? rally::AdManager::kIdentificadorUnidadPorDefecto : "");
        runtime_ = std::make_unique<engine::Runtime>();
        host_ = std::make_unique<engine::HeadlessHost>(*runtime_, 0.02f);
        content::RegisterContent(*runtime_);
        runtime_->GetLoader().Load(content::kIntroScene);
        host_->Step();
    }
    void TearDown() override {
        // The host was built on a reference to the runtime, so it goes first.
        host_.reset();
        runtime_.reset();
        // The ad unit is static and outlives the fixture; without this the empty one of the run
        // without advert would carry over into later tests.
        rally::AdManager::EstablecerIdentificadorUnidad(
            rally::AdManager::kIdentificadorUnidadPorDefecto);
    }
    // False means that the scene did not become active within the given seconds.
    bool HastaEscena(const std::string& nombre, float segundos) {
        return host_->RunUntil([&] { return runtime_->GetLoader().ActiveSceneName() == nombre; },
                               segundos);
    }
    bool Anuncio() {
        return runtime_->ActiveScene().Find(engine::HouseAdScreen::kObjectName) != nullptr;
    }
    float Reloj() { return runtime_->GetClock().UnscaledTime(); }

    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::HeadlessHost> host_;
};

TEST_P(ResultadoTrasAnuncioTest, TheCreditsCountUpFromTheMomentTheResultIsSeen) {
    ASSERT_TRUE(HastaEscena("MENU_PRINCIPAL", 4.0f));
    host_->RunFor(0.5f);
    EtapaTerminada();
    runtime_->GetLoader().Load(rally::nombres::kEscenaIntersticial);
    ASSERT_TRUE(HastaEscena(rally::nombres::kEscenaResultadoEtapa, 3.0f));
    EXPECT_EQ(Anuncio(), GetParam().con_anuncio);
    auto* cuenta = runtime_->ActiveScene().FindScript<rally::EfectoNumerosProgresivos>();
    ASSERT_NE(cuenta, nullptr);
    ASSERT_FALSE(cuenta->array_guitext.empty());
    engine::Text* total = cuenta->array_guitext.back();

    // Without an advert the result is in view as soon as its scene is active, so this first
    // reading stands.
    float visto = Reloj();
    if (GetParam().con_anuncio) {
        // The player looks at the advert for a while: under it nothing counts and nothing plays.
        host_->RunFor(6.0f);
        EXPECT_TRUE(Anuncio());
        EXPECT_FALSE(cuenta->Terminado());
        EXPECT_FALSE(cuenta->activar_progresion);
        EXPECT_EQ(total->GetText(), "0");
        EXPECT_EQ(engine::AudioListener::Volume(), 0.0f) << "the result's sounds wait too";
        // Press and release each get their own frame, so the key does not stay down for the rest
        // of the run.
        engine::Input::InjectKey(engine::Key::Escape, true);
        host_->Step();
        engine::Input::InjectKey(engine::Key::Escape, false);
        host_->Step();
        ASSERT_FALSE(Anuncio());
        visto = Reloj();
        EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    }
    // The count waits its short beat, then runs its twenty steps, all in view.
    ASSERT_TRUE(host_->RunUntil([&] { return cuenta->activar_progresion; }, 3.0f));
    const float empieza = Reloj() - visto;
    ASSERT_TRUE(host_->RunUntil([&] { return cuenta->Terminado(); }, 5.0f));
    const float termina = Reloj() - visto;
    std::printf("%s: counting starts %.2f s and ends %.2f s after the result is first seen\n",
                GetParam().nombre, empieza, termina);
    // At 0.02 s a frame, 0.5 s is 25 frames and 0.8 s is 40: the start must fall between them,
    // counted from the closed advert and not from the scene load six seconds earlier.
    EXPECT_GT(empieza, 0.5f);
    EXPECT_LT(empieza, 0.8f);
    EXPECT_LT(termina, 2.5f);
    EXPECT_NE(total->GetText(), "0");
}

INSTANTIATE_TEST_SUITE_P(Anuncio, ResultadoTrasAnuncioTest,
                         ::testing::Values(Caso{"ConAnuncio", true}, Caso{"SinAnuncio", false}),
                         [](const ::testing::TestParamInfo<Caso>& caso) {
                             // The name becomes the suffix of the test's name, so it must be
                             // unique and free of spaces.
                             return std::string(caso.param.nombre);
                         });

}  // namespace
