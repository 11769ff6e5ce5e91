/*
 * Plays whole starts of the game, from the intro on, to check when the consent form appears, what
 * the answer leaves in the save and how the interstitial advert overlaps the change of scenes. A
 * helper object stands for one start: its constructor resets the static state and loads the intro,
 * and its destructor ends the start. The save and the collected log belong to the fixture, so they
 * carry over when a test destroys one start and builds the next. Tests drive the game through
 * injected touches and keys and then look up objects by name in the active scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/ads/HouseAdScreen.h"
#include "engine/consent/HouseConsentForm.h"
#include "engine/consent/HouseConsentService.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ads/AdManager.h"
#include "game/ads/EscenaIntermediaIntersticial.h"
#include "game/ads/RetirarConsentimiento.h"
#include "game/names/Nombres.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "tests/support/EstadoLimpio.h"

namespace {

constexpr const char* kEtapa = "RALLY_0_ETAPA_1_GRAN_BRETANA";
constexpr const char* kResultado = rally::nombres::kEscenaResultadoEtapa;

// One start of the game on a save that outlives it: the real content from the intro on, the
// game's own advert and consent services, the player's taps and keys.
class Arranque {
  public:
    // Static game state and input survive the previous start within the process, so they are reset
    // before any content is registered. The log listener is added before the intro is loaded, so
    // lines written during loading are caught too.
    explicit Arranque(std::vector<std::string>& log) : log_(log) {
        rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
        rally::Herramientas::cargando_escena = false;
        engine::Input::Reset();
        content::RegisterContent(runtime);
        if (!runtime.GetLoader().Has(kResultado)) {
            // Until the result screen is part of the game, a stand-in records that it was asked
            // for.
            runtime.GetLoader().Register(kResultado, [](engine::Scene&) {});
        }
        escenas = runtime.GetLoader().OnSceneLoaded(
            [this](const std::string& nombre) { cargadas.push_back(nombre); });
        oyente_ = engine::Log::AddListener(
            [this](engine::LogLevel, const std::string& linea) { log_.push_back(linea); });
        runtime.GetLoader().Load(content::kIntroScene);
        host.Step();
    }
    // The listener captures this object, so it must be removed before the object goes away.
    ~Arranque() { engine::Log::RemoveListener(oyente_); }

    engine::SceneObject* Buscar(const char* nombre) { return runtime.ActiveScene().Find(nombre); }
    engine::Button& Boton(const char* nombre) {
        engine::SceneObject* objeto = Buscar(nombre);
        EXPECT_NE(objeto, nullptr) << nombre;
        return *objeto->GetComponent<engine::Button>();
    }
    // The centre is read before the press, because the tap may hide or destroy the button. Press
    // and release fall in separate frames, so a tap takes two steps, 0.04 s of game time.
    void Tocar(engine::Button& boton) {
        const engine::Vec2 en = boton.Object().GetComponent<engine::UiRect>()->ScreenCenter();
        engine::Input::InjectTouchDown(1, en);
        host.Step();
        engine::Input::InjectTouchUp(1, en);
        host.Step();
    }
    void Pulsar(engine::Key tecla) {
        engine::Input::InjectKey(tecla, true);
        host.Step();
        engine::Input::InjectKey(tecla, false);
        host.Step();
    }
    // Returns false when the scene has not become active within the given seconds, so callers must
    // check the result.
    bool HastaEscena(const std::string& nombre, float segundos) {
        return host.RunUntil([&] { return runtime.GetLoader().ActiveSceneName() == nombre; },
                             segundos);
    }
    // The form is looked up in the active scene, so a true result after a scene change means that
    // it is present over the new scene as well.
    bool Formulario() { return Buscar(engine::HouseConsentForm::kObjectName) != nullptr; }
    bool Anuncio() { return Buscar(engine::HouseAdScreen::kObjectName) != nullptr; }

    engine::Runtime runtime;
    // A fixed step of 0.02 s, 50 frames per simulated second, makes the timings independent of the
    // machine's speed.
    engine::HeadlessHost host{runtime, 0.02f};
    engine::SceneLoader::Subscription escenas;
    std::vector<std::string> cargadas;

  private:
    // Held by reference so that lines from successive starts gather in one list, which must
    // outlive this object.
    std::vector<std::string>& log_;
    int oyente_ = 0;
};

class PublicidadYConsentimientoTest : public rally_test::JuegoTest {
  protected:
    // Compares whole lines for equality and searches the starts made so far in the test, so a line
    // from an earlier start also counts.
    bool Registrado(const std::string& linea) const {
        return std::find(log.begin(), log.end(), linea) != log.end();
    }

    std::vector<std::string> log;
};

TEST_F(PublicidadYConsentimientoTest, FromAFreshSaveThroughARaceToTheResultWithTheHouseAdvert) {
    auto juego = std::make_unique<Arranque>(log);
    ASSERT_TRUE(juego->host.RunUntil([&] { return juego->Formulario(); }, 0.5f))
        << "a fresh save asks for consent at once";
    EXPECT_EQ(juego->Buscar("Panel_Titulo")->GetComponent<engine::Text>()->GetText(),
              rally::TextoJuego::titulo_aviso_cookies);
    juego->host.RunFor(3.5f);
    ASSERT_EQ(juego->runtime.GetLoader().ActiveSceneName(), "MENU_PRINCIPAL");
    EXPECT_TRUE(juego->Formulario()) << "the game went on to the menu beneath the form";
    EXPECT_EQ(juego->Buscar("Enlace"), nullptr);
    juego->Tocar(juego->Boton("BotonMasInformacion"));
    EXPECT_NE(juego->Buscar("Enlace"), nullptr) << "where to read more";
    EXPECT_TRUE(juego->Formulario()) << "more information is no answer";
    juego->Tocar(juego->Boton("BotonAceptar"));
    EXPECT_FALSE(juego->Formulario());
    EXPECT_EQ(store->GetString(engine::HouseConsentService::kAnswerKey, ""), "accepted");
    EXPECT_TRUE(Registrado("CARGAR NUEVO ANUNCIO"));

    // A stage, retired from the pause menu as a player would.
    juego->runtime.GetLoader().Load(kEtapa);
    // The pause button can be looked up only once the stage is loaded and running, hence the wait
    // before the first tap.
    juego->host.RunFor(1.0f);
    juego->Tocar(juego->Boton("BotonPausa"));
    juego->Tocar(juego->Boton("BotonAbandonar"));
    // Retiring runs the race's finish sequence first, which lasts 5 s before the hand-over; 6 s
    // leaves a margin. The result follows 2 s later, which the limit of 2.1 s below checks
    // closely.
    ASSERT_TRUE(juego->HastaEscena(rally::nombres::kEscenaIntersticial, 6.0f));
    EXPECT_TRUE(juego->Anuncio());
    EXPECT_TRUE(Registrado("Showing interstitial ad."));

    // The game does not wait for the advert: the result scene follows under it.
    ASSERT_TRUE(juego->HastaEscena(kResultado, 2.1f));
    EXPECT_TRUE(juego->Anuncio());
    juego->host.RunFor(1.0f);
    juego->Pulsar(engine::Key::Escape);
    EXPECT_FALSE(juego->Anuncio());
    EXPECT_TRUE(Registrado("Interstitial ad full screen content closed."));
    juego->host.RunFor(1.0f);
    EXPECT_EQ(juego->runtime.GetLoader().ActiveSceneName(), kResultado)
        << "the Esc that closed the advert did not reach the screen below";
    EXPECT_EQ(rally::AdManager::IdentificadorUnidad(),
              rally::AdManager::kIdentificadorUnidadPorDefecto);

    // The next start finds the answer and asks nothing.
    juego.reset();
    // The old start is destroyed before this line. Assigning alone would build the new one first,
    // and two runtimes would then share the static state while the old listener was still
    // recording.
    juego = std::make_unique<Arranque>(log);
    juego->host.RunFor(1.0f);
    EXPECT_FALSE(juego->Formulario());
}

TEST_F(PublicidadYConsentimientoTest, AWithdrawnConsentIsAskedForAgainAtTheNextStart) {
    store->SetString(engine::HouseConsentService::kAnswerKey, "accepted");
    // The answer is stored with the current day, in UTC as the system clock counts it, so the test
    // does not depend on a fixed date growing old.
    store->SetString(engine::HouseConsentService::kDateKey,
                     engine::HouseConsentService::FormatDay(std::chrono::year_month_day{
                         std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())}));
    auto juego = std::make_unique<Arranque>(log);
    juego->host.RunFor(0.5f);
    ASSERT_FALSE(juego->Formulario());

    // The player opens the language screen from the main menu, picks English and withdraws.
    ASSERT_TRUE(juego->HastaEscena("MENU_PRINCIPAL", 4.0f));
    juego->Tocar(juego->Boton("BotonCategoriaA3"));
    juego->Tocar(juego->Boton("BotonIdioma"));
    ASSERT_TRUE(juego->HastaEscena("ESCENA_IDIOMA", 2.0f));
    juego->Tocar(juego->Boton("BotonEnglish"));
    // The reference points into the language scene, so it may be used only until the tap on
    // BotonMenuPrincipal leaves that scene.
    engine::Button& retirar = juego->Boton("BotonRetirarConsentimiento");
    EXPECT_EQ(retirar.Object()
                  .FindChild("BotonRetirarConsentimiento_Texto")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "Withdraw consent")
        << "the caption follows the language chosen on the screen";
    juego->Tocar(retirar);
    // The button locks after one use, which also shows the player that the withdrawal was taken.
    EXPECT_FALSE(retirar.Interactable());
    juego->Tocar(juego->Boton("BotonMenuPrincipal"));
    ASSERT_TRUE(juego->HastaEscena("MENU_PRINCIPAL", 2.0f));
    juego->host.RunFor(0.5f);
    EXPECT_FALSE(juego->Formulario()) << "not before the next start";

    // The next start asks again, in the player's saved language from its first frame.
    juego.reset();
    juego = std::make_unique<Arranque>(log);
    ASSERT_TRUE(juego->host.RunUntil([&] { return juego->Formulario(); }, 0.5f));
    EXPECT_EQ(juego->Buscar("Panel_Titulo")->GetComponent<engine::Text>()->GetText(),
              "PRIVACY POLICY AND TERMS OF USE");

    // A keyboard player answers it over the main menu with Enter.
    ASSERT_TRUE(juego->HastaEscena("MENU_PRINCIPAL", 4.0f));
    // Enter is pressed without choosing a button first, and the stored "accepted" shows that it
    // acts as the accept button.
    juego->Pulsar(engine::Key::Enter);
    EXPECT_FALSE(juego->Formulario());
    EXPECT_EQ(store->GetString(engine::HouseConsentService::kAnswerKey, ""), "accepted");
}

}  // namespace
