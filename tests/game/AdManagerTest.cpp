/*
 * Runs the advert manager through scene changes against a scripted advert service and checks what
 * it logs, how many loads it asks for and what becomes of each advert. The start scene brings the
 * manager in, the main menu asks for a load, and the intermediate scene shows the held advert. A
 * load stays pending until the test calls CompletePendingLoads, so a test picks the moment an
 * advert arrives. Once an advert closes or fails to show, it is destroyed and the next load
 * begins. The services have to be active before the first scene loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ads/PublicidadCasa.h"
#include "engine/ads/ScriptedInterstitialService.h"
#include "engine/consent/ScriptedConsentService.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "game/ads/AdManager.h"
#include "tests/support/EstadoLimpio.h"

namespace {

using engine::LogLevel;
using engine::ScriptedInterstitialService;
using rally::AdManager;

constexpr const char* kInicio = "INICIO";
constexpr const char* kMenu = "MENU_PRINCIPAL";
constexpr const char* kIntermedia = "ESCENA_INTERMEDIA_INTERSTICIAL";
constexpr const char* kCarrera = "CARRERA";
// Logged when the intermediate scene comes up with no advert to show. The comparison is exact,
// line break included.
constexpr const char* kNoSeMuestra =
    "El anuncio no se muestra en el Editor, pero si lo hace en el telefono\n ya que será cargado "
    "al cerrarlo o fallar al mostrarse (ver eventos)";
// Expected after the second load as well as the first, so the response ID here is not a running
// count of adverts.
constexpr const char* kCargado =
    "Interstitial ad loaded with response : { Response ID: scripted-1, Source: scripted }";

// The defaulted equality compares level and text, so the right words logged at the wrong level
// still fail a test.
struct Linea {
    LogLevel nivel;
    std::string texto;
    bool operator==(const Linea&) const = default;
};

// GoogleTest finds this by its argument type and uses it in failure messages. Only errors get a
// prefix; other levels print as bare text.
void PrintTo(const Linea& linea, std::ostream* os) {
    *os << (linea.nivel == LogLevel::Error ? "error: " : "") << linea.texto;
}

// The scenes of the advert cycle, empty but for the start scene with the advertising objects
// from the game's own templates; the advert service is a scripted one.
class AdManagerTest : public rally_test::JuegoTest {
  protected:
    void SetUp() override {
        engine::InterstitialService::SetActive(&servicio);
        // The start scene runs the consent flow too; here it never answers.
        engine::ConsentService::SetActive(&consentimiento);
        AdManager::EstablecerIdentificadorUnidad("unidad-de-prueba");
        content::RegistrarPlantillasPublicidad(runtime.GetAssets());
        runtime.GetLoader().Register(kInicio, content::AnadirPublicidadInicio);
        for (const char* escena : {kMenu, kIntermedia, kCarrera}) {
            runtime.GetLoader().Register(escena, [](engine::Scene&) {});
        }
        // Drops lines that begin with "scene '"; a line with those words further in is kept, since
        // find then returns a position above 0. The callback captures this fixture, so its id is
        // kept for removal in TearDown.
        oyente = engine::Log::AddListener([this](LogLevel nivel, const std::string& texto) {
            if (texto.find("scene '") != 0) {
                log.push_back({nivel, texto});
            }
        });
    }
    void TearDown() override {
        // Has to happen before the fixture's members go: log is declared after runtime and so is
        // destroyed first, and a line logged while runtime shuts down would otherwise be pushed
        // into a dead vector.
        engine::Log::RemoveListener(oyente);
        // The ad unit is static and outlives the fixture, so the default is put back for the tests
        // that follow.
        AdManager::EstablecerIdentificadorUnidad(AdManager::kIdentificadorUnidadPorDefecto);
        engine::InterstitialService::SetActive(nullptr);
        engine::ConsentService::SetActive(nullptr);
    }

    void Cargar(const char* escena) {
        runtime.GetLoader().Load(escena);
        host.Step();
    }
    std::vector<AdManager*> Managers() { return runtime.ActiveScene().FindAllScripts<AdManager>(); }
    // Start, main menu and the first advert loaded.
    void HastaElPrimerAnuncio() {
        Cargar(kInicio);
        Cargar(kMenu);
        servicio.CompletePendingLoads();
        // Leaves out the lines of the first load, so the next TomarLog starts at the hand-over.
        log.clear();
    }
    // Empties the log as it returns it, so each check sees only the lines since the last one.
    std::vector<Linea> TomarLog() { return std::exchange(log, {}); }

    // Both services are declared before runtime and so outlive it, as members are destroyed in
    // reverse order.
    ScriptedInterstitialService servicio;
    engine::ScriptedConsentService consentimiento;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    std::vector<Linea> log;
    int oyente = 0;
};

TEST_F(AdManagerTest, TheMainMenuLoadsOneAdvertForTheAdUnitAndAHeldOneIsKept) {
    Cargar(kInicio);
    ASSERT_EQ(Managers().size(), 1u);
    EXPECT_EQ(Managers()[0]->Object().Name(), "AdManager");
    EXPECT_NE(runtime.ActiveScene().Find("AdVideo"), nullptr);
    EXPECT_EQ(servicio.LoadRequests(), 0) << "nothing loads before the main menu";

    Cargar(kMenu);
    EXPECT_EQ(servicio.LoadRequests(), 1);
    EXPECT_EQ(servicio.LastAdUnitId(), "unidad-de-prueba");
    servicio.CompletePendingLoads();
    EXPECT_EQ(TomarLog(), (std::vector<Linea>{{LogLevel::Info, "CARGAR NUEVO ANUNCIO"},
                                              {LogLevel::Info, kCargado}}));
    ASSERT_EQ(Managers().size(), 1u) << "the manager came along to the menu";

    // The player goes to a screen and back to the menu before any race ends.
    Cargar(kCarrera);
    Cargar(kMenu);
    EXPECT_EQ(servicio.LoadRequests(), 1) << "a held advert is kept, no second one loads";
    // An empty log shows that the menu writes its "CARGAR NUEVO ANUNCIO" line only when it really
    // starts a load.
    EXPECT_TRUE(TomarLog().empty());
    Cargar(kIntermedia);
    EXPECT_TRUE(servicio.Served()[0]->OnScreen()) << "the held advert is the one shown";
}

// CompletePendingLoads is never called, so the menu's request is still pending when the
// intermediate scene arrives. The one request counted at the end is that one.
TEST_F(AdManagerTest, AHandOverBeforeAnyAdvertLoadedSaysSoAndLoadsNothing) {
    Cargar(kInicio);
    Cargar(kMenu);
    Cargar(kIntermedia);
    EXPECT_EQ(TomarLog(), (std::vector<Linea>{{LogLevel::Info, "CARGAR NUEVO ANUNCIO"},
                                              {LogLevel::Info, kNoSeMuestra}}));
    EXPECT_EQ(servicio.LoadRequests(), 1);
}

TEST_F(AdManagerTest, TwoRaceEndsInARowShowTheAdvertLoadedAfterTheFirstClosed) {
    HastaElPrimerAnuncio();
    Cargar(kCarrera);
    Cargar(kIntermedia);
    // A copy of the handle, so the first advert can still be questioned after the manager has let
    // go of it and Served() has grown to two.
    auto primero = servicio.Served()[0];
    EXPECT_TRUE(primero->OnScreen());
    primero->Close();
    EXPECT_TRUE(primero->Destroyed());
    EXPECT_EQ(servicio.LoadRequests(), 2) << "the next load begins as the advert closes";
    servicio.CompletePendingLoads();
    // "CARGAR NUEVO ANUNCIO" is absent: the load begun by the close does not log it, unlike the
    // menu's.
    EXPECT_EQ(TomarLog(), (std::vector<Linea>{
                              {LogLevel::Info, "Showing interstitial ad."},
                              {LogLevel::Info, "Interstitial ad full screen content opened."},
                              {LogLevel::Info, "Interstitial ad recorded an impression."},
                              {LogLevel::Info, "Interstitial ad full screen content closed."},
                              {LogLevel::Info, "Destroying interstitial ad."},
                              {LogLevel::Info, kCargado},
                          }));

    Cargar(kCarrera);
    Cargar(kIntermedia);
    ASSERT_EQ(servicio.Served().size(), 2u);
    EXPECT_TRUE(servicio.Served()[1]->OnScreen());
    EXPECT_EQ(primero->ShowCalls(), 1);
}

TEST_F(AdManagerTest, PaidAndClickedEventsAreLogged) {
    servicio.SetPaidValue(engine::AdValue{1500, "EUR"});
    HastaElPrimerAnuncio();
    Cargar(kIntermedia);
    servicio.Served()[0]->Click();
    const std::vector<Linea> lineas = TomarLog();
    // Searched for anywhere in the log, so the test does not fix its place among the show events.
    // The click is the last action, hence the check on the last line below.
    EXPECT_NE(std::find(lineas.begin(), lineas.end(),
                        Linea{LogLevel::Info, "Interstitial ad paid 1500 EUR."}),
              lineas.end());
    EXPECT_EQ(lineas.back(), (Linea{LogLevel::Info, "Interstitial ad was clicked."}));
}

struct FalloCarga {
    const char* nombre;
    ScriptedInterstitialService::Outcome resultado;
    const char* linea;
};

// Without this GoogleTest would print the parameter as raw bytes.
void PrintTo(const FalloCarga& fallo, std::ostream* os) {
    *os << fallo.nombre;
}

class AdManagerFalloCargaTest : public AdManagerTest,
                                public ::testing::WithParamInterface<FalloCarga> {};

TEST_P(AdManagerFalloCargaTest, AFailedLoadIsLoggedShowsNothingAndTheMenuTriesAgain) {
    servicio.SetOutcome(GetParam().resultado);
    // Set for both parameters, but with NothingAtAll the expected line carries none of these
    // values.
    servicio.SetLoadError({3, "No fill.", "scripted"});
    Cargar(kInicio);
    Cargar(kMenu);
    servicio.CompletePendingLoads();
    Cargar(kIntermedia);
    EXPECT_EQ(TomarLog(), (std::vector<Linea>{{LogLevel::Info, "CARGAR NUEVO ANUNCIO"},
                                              {LogLevel::Error, GetParam().linea},
                                              {LogLevel::Info, kNoSeMuestra}}));
    EXPECT_EQ(servicio.LoadRequests(), 1) << "the hand-over starts no load";
    Cargar(kMenu);
    EXPECT_EQ(servicio.LoadRequests(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Resultados, AdManagerFalloCargaTest,
    ::testing::Values(
        FalloCarga{"LoadError", ScriptedInterstitialService::Outcome::LoadError,
                   "Interstitial ad failed to load an ad with error : Code: 3, Message: No fill., "
                   "Domain: scripted"},
        FalloCarga{"NeitherAdNorError", ScriptedInterstitialService::Outcome::NothingAtAll,
                   "Unexpected error: Interstitial load event fired with null ad and null "
                   "error."}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(AdManagerTest, AnAdvertThatFailsToShowIsDestroyedAndTheNextLoadBegins) {
    servicio.SetShowError(engine::AdError{7, "The ad can't be shown.", "scripted"});
    HastaElPrimerAnuncio();
    // Cleared before the show, yet the first advert still fails: it took the error while loading.
    // Only the second advert is free of it.
    servicio.SetShowError(std::nullopt);
    Cargar(kIntermedia);
    EXPECT_EQ(TomarLog(), (std::vector<Linea>{
                              {LogLevel::Info, "Showing interstitial ad."},
                              {LogLevel::Error,
                               "Interstitial ad failed to open full screen content with error : "
                               "Code: 7, Message: The ad can't be shown., Domain: scripted"},
                              {LogLevel::Info, "Destroying interstitial ad."},
                          }));
    EXPECT_TRUE(servicio.Served()[0]->Destroyed());
    EXPECT_EQ(servicio.LoadRequests(), 2);
    servicio.CompletePendingLoads();
    // Loading the scene that is already active counts as a new hand-over; no menu visit is needed
    // in between.
    Cargar(kIntermedia);
    EXPECT_TRUE(servicio.Served()[1]->OnScreen());
}

TEST_F(AdManagerTest, ASecondStartSceneLeavesExactlyOneManager) {
    Cargar(kInicio);
    Cargar(kInicio);
    host.Step();
    ASSERT_EQ(Managers().size(), 1u);
    Cargar(kMenu);
    // Two surviving managers would each have asked for an advert here, giving 2.
    EXPECT_EQ(servicio.LoadRequests(), 1) << "one manager heard the menu";
    EXPECT_EQ(runtime.ActiveScene().FindAllScripts<AdManager>(true).size(), 1u);
}

// Does without the fixture because the runtime has to die while the service lives on. The inner
// block ends with the menu's load still pending, and completing it then must not reach the
// destroyed manager.
TEST(AdManagerSinRuntime, ACompletionAfterTheManagerHasGoneDoesNothing) {
    const rally_test::EstadoLimpio estado;
    ScriptedInterstitialService servicio;
    engine::ScriptedConsentService consentimiento;
    engine::InterstitialService::SetActive(&servicio);
    engine::ConsentService::SetActive(&consentimiento);
    {
        engine::Runtime runtime;
        engine::HeadlessHost host(runtime, 0.02f);
        content::RegistrarPlantillasPublicidad(runtime.GetAssets());
        runtime.GetLoader().Register(kInicio, content::AnadirPublicidadInicio);
        runtime.GetLoader().Register(kMenu, [](engine::Scene&) {});
        runtime.GetLoader().Load(kInicio);
        host.Step();
        runtime.GetLoader().Load(kMenu);
        host.Step();
    }
    EXPECT_EQ(servicio.CompletePendingLoads(), 1);
    // A count of 1 is the service's own handle; a manager that had kept the advert would make it
    // 2.
    EXPECT_EQ(servicio.Served()[0].use_count(), 1) << "nobody took the advert";
    engine::InterstitialService::SetActive(nullptr);
    engine::ConsentService::SetActive(nullptr);
}

}  // namespace
