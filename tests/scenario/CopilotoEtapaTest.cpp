/*
 * Drives a rally stage without a screen and checks the co-driver: when calls are given, what the
 * voice says, how the pause menu silences it and how the sound of a call is put together. The
 * fixture loads the stage and steps a frame before each test, so scripts can be looked up at once.
 * Two tests let a driver run to the finish and then read the logs kept on the way, the list of
 * calls and the history of phrases. The other two work on the menu's buttons and on the audio
 * clips themselves. Game time passes when a test steps or runs the host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "content/copiloto/CopilotoCarrera.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/UiRect.h"
#include "game/copiloto/Copiloto.h"
#include "game/copiloto/FraseCopiloto.h"
#include "game/copiloto/TiraNotas.h"
#include "game/copiloto/VozCopiloto.h"
#include "game/race/GameLogic.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "tests/support/EstadoLimpio.h"

namespace {

// Corsica's second stage, the shortest, driven by the autopilot on its co-driver's calls alone.
class CopilotoEtapaTest : public rally_test::JuegoTest {
  protected:
    void SetUp() override {
        // The chosen car is a static of the game, not part of the runtime, so it is set before the
        // scene is loaded.
        rally::VariablesGlobales::coche_seleccionado = 0;
        content::RegisterContent(runtime);
        runtime.GetLoader().Load("RALLY_4_ETAPA_2_CORCEGA");
        // The requested scene is built at the start of the next frame, so a step has to follow
        // before ActiveScene() is the stage.
        host.Step();
    }

    // A finger on the object's button and off again, as a player taps it.
    void Tap(const char* nombre) {
        // The lookup also finds inactive objects, so a button found here is not proof that it is
        // on screen; the checks after the tap show whether it worked. A failed ASSERT leaves Tap
        // only, and the calling test goes on.
        engine::SceneObject* boton = runtime.ActiveScene().FindIncludingInactive(nombre);
        ASSERT_NE(boton, nullptr) << nombre;
        const engine::Vec2 at = boton->GetComponent<engine::UiRect>()->ScreenCenter();
        engine::Input::InjectTouchDown(1, at);
        // Press and release each get a frame of their own, so the game sees the finger down before
        // it sees it lifted.
        host.Step();
        engine::Input::InjectTouchUp(1, at);
        host.Step();
    }
    // Tells whether choice n of the co-driver row is ticked: n = 1 looks up
    // "BotonCopiloto_1_Marca". ActiveSelf() reads the mark's own flag, whatever the state of the
    // objects above it.
    bool Marca(int n) {
        return runtime.ActiveScene()
            .FindIncludingInactive("BotonCopiloto_" + std::to_string(n) + "_Marca")
            ->ActiveSelf();
    }

    engine::Runtime runtime;
    // Built from runtime, so it has to be declared after it: members are constructed in the order
    // of declaration and destroyed in reverse.
    engine::HeadlessHost host{runtime, 0.02f};
};

TEST_F(CopilotoEtapaTest, OnTheCallsAloneTheCarFinishesAndEveryCallIsSaidInOrderAndInTime) {
    engine::Scene& scene = runtime.ActiveScene();
    ASSERT_TRUE(content::CopilotoCarrera::ConducirConNotas(scene));
    auto* logica = scene.FindScript<rally::GameLogic>();
    const auto* copiloto = scene.FindScript<rally::Copiloto>();
    const auto* voz = scene.FindScript<rally::VozCopiloto>();
    // Stops at the finish or after 200 s, whichever comes first, so the flag is asserted again
    // afterwards.
    host.RunUntil([&] { return logica->final_carrera; }, 200.0f);
    ASSERT_TRUE(logica->final_carrera) << "the car did not reach the finish";

    // Every call given, at least 2 s before the car reached it.
    ASSERT_GT(copiloto->Avisos().size(), 10u);
    // The first check rejects a negative arrival, so the lead below is worked out on a real one. A
    // voice that starts at 31.0 s for a bend reached at 33.5 s leads by 2.5 s and passes.
    for (const rally::Copiloto::Aviso& aviso : copiloto->Avisos()) {
        ASSERT_GE(aviso.llegada, 0.0f) << "call " << aviso.nota;
        EXPECT_GE(aviso.llegada - aviso.inicio_voz, 2.0f) << "call " << aviso.nota;
    }
    // The voice played the calls' words in the notes' order, one call after the other.
    std::vector<std::string_view> esperadas;
    // Both sides are flattened into one list of words, so the comparison does not depend on how
    // the voice groups them: two calls spoken as one phrase give the same list as two phrases.
    for (const rally::Copiloto::Aviso& aviso : copiloto->Avisos()) {
        const auto palabras =
            rally::FraseCopiloto::Palabras(copiloto->notas[static_cast<size_t>(aviso.nota)]);
        esperadas.insert(esperadas.end(), palabras.begin(), palabras.end());
    }
    std::vector<std::string_view> dichas;
    const auto& frases = voz->Historial();
    for (size_t i = 0; i < frases.size(); ++i) {
        dichas.insert(dichas.end(), frases[i].palabras.begin(), frases[i].palabras.end());
        EXPECT_GT(frases[i].duracion, 0.2f) << "phrase " << i << " has its clips";
        // A phrase that starts at 10.0 s and lasts 1.5 s lets the next begin at 11.5 s; the
        // millisecond of slack absorbs float rounding. The first phrase has none before it to
        // compare with.
        if (i > 0) {
            EXPECT_GE(frases[i].inicio, frases[i - 1].inicio + frases[i - 1].duracion - 1e-3f)
                << "phrase " << i << " starts before the one before it ends";
        }
    }
    // Equal lists mean the same words, order and count, so a call left out or said twice fails
    // here.
    EXPECT_EQ(dichas, esperadas);
}

// The usual autopilot on the same stage: every call comes at least 2 s before its bend at its
// speed, and the car on the calls alone takes at most 15 % longer.
TEST_F(CopilotoEtapaTest, AtTheAutopilotsSpeedEveryCallComesInTimeAndTheNotesAreNearlyAsFast) {
    content::ConducirConPilotoAutomatico(runtime.ActiveScene());
    auto* logica = runtime.ActiveScene().FindScript<rally::GameLogic>();
    host.RunUntil([&] { return logica->final_carrera; }, 200.0f);
    ASSERT_TRUE(logica->final_carrera);
    // Copied now because tiempo_rally is a static that the second run writes again.
    const float normal = rally::VariablesGlobales::tiempo_rally;
    const auto* copiloto = runtime.ActiveScene().FindScript<rally::Copiloto>();
    ASSERT_GT(copiloto->Avisos().size(), 10u);
    for (const rally::Copiloto::Aviso& aviso : copiloto->Avisos()) {
        EXPECT_GE(aviso.llegada - aviso.inicio_voz, 2.0f) << "call " << aviso.nota;
    }

    // The second run needs a fresh stage. The scripts found so far belong to the old scene, so
    // logica is looked up again before it is used.
    runtime.GetLoader().Load("RALLY_4_ETAPA_2_CORCEGA");
    host.Step();
    ASSERT_TRUE(content::CopilotoCarrera::ConducirConNotas(runtime.ActiveScene()));
    logica = runtime.ActiveScene().FindScript<rally::GameLogic>();
    host.RunUntil([&] { return logica->final_carrera; }, 200.0f);
    ASSERT_TRUE(logica->final_carrera);
    // With a usual time of 100 s, the run on the notes may take 115 s.
    EXPECT_LE(rally::VariablesGlobales::tiempo_rally, 1.15f * normal)
        << "on the notes " << rally::VariablesGlobales::tiempo_rally << " s, usually " << normal;
}

// The pause menu's co-driver row: strip only silences the voice, off hides the strip too, and the
// choice is kept for the next stage.
TEST_F(CopilotoEtapaTest, ThePauseMenuTurnsTheVoiceAndTheStripOff) {
    engine::Scene& scene = runtime.ActiveScene();
    ASSERT_TRUE(content::CopilotoCarrera::ConducirConNotas(scene));
    const auto* voz = scene.FindScript<rally::VozCopiloto>();
    // On the HUD, hidden while the opening message is up.
    const rally::TiraNotas* tira = scene.FindScript<rally::Copiloto>()->tira;
    ASSERT_NE(tira, nullptr);
    // Long enough for the opening message to go and for calls to be spoken, so the silence checked
    // later follows a voice known to work.
    host.RunFor(14.0f);
    ASSERT_FALSE(voz->Historial().empty());
    EXPECT_GE(tira->Mostradas(), 1);

    Tap("BotonPausa");
    EXPECT_TRUE(Marca(0));
    Tap("BotonCopiloto_1");
    EXPECT_FALSE(Marca(0));
    EXPECT_TRUE(Marca(1));
    // The fallback of -1 comes back if nothing was stored under the key, so a match shows that the
    // tap saved the mode.
    EXPECT_EQ(store->GetInt(rally::Copiloto::kClaveModo, -1), rally::Copiloto::kSoloIconos);
    Tap("BotonContinuar");
    // Counted once the menu is closed; an unchanged count 15 s later means that no phrase was
    // added meanwhile.
    const size_t dichas = voz->Historial().size();
    host.RunFor(15.0f);
    EXPECT_EQ(voz->Historial().size(), dichas) << "the voice is silent";
    EXPECT_GE(tira->Mostradas(), 1) << "the strip still shows the calls";

    Tap("BotonPausa");
    Tap("BotonCopiloto_2");
    Tap("BotonContinuar");
    // Checked straight after the menu closes and again 10 s later, so calls that fall due in
    // between must not bring the strip back.
    EXPECT_EQ(tira->Mostradas(), 0);
    host.RunFor(10.0f);
    EXPECT_EQ(tira->Mostradas(), 0);

    // A new scene brings a new Copiloto, so the mode read from it has to come from the kept
    // choice.
    runtime.GetLoader().Load("RALLY_4_ETAPA_2_CORCEGA");
    host.Step();
    EXPECT_EQ(runtime.ActiveScene().FindScript<rally::Copiloto>()->GetModo(),
              rally::Copiloto::kApagado);
}

// The joined sound of a call is its word clips end to end, with nothing between them.
TEST_F(CopilotoEtapaTest, ACallsWordsAreJoinedWithoutGaps) {
    auto* voz = runtime.ActiveScene().FindScript<rally::VozCopiloto>();
    ASSERT_NE(voz, nullptr);
    const std::vector<std::string_view> frase{"tres", "izquierda", "d100"};
    const auto unida = voz->Unir(frase);
    ASSERT_NE(unida, nullptr);
    // Running offset of the current word in the joined sound. Clips of 8000, 6000 and 9000 samples
    // would be compared from 0, 8000 and 14000, and the total of 23000 must be the whole length,
    // with nothing after the last word.
    size_t muestras = 0;
    for (const std::string_view palabra : frase) {
        const auto clip = runtime.GetAssets().LoadShared<engine::AudioClip>(
            rally::VozCopiloto::Ruta("es", palabra));
        ASSERT_NE(clip, nullptr) << palabra;
        EXPECT_EQ(std::vector<int16_t>(unida->Samples().begin() + static_cast<long>(muestras),
                                       unida->Samples().begin() +
                                           static_cast<long>(muestras + clip->Samples().size())),
                  clip->Samples())
            << palabra;
        muestras += clip->Samples().size();
    }
    EXPECT_EQ(unida->Samples().size(), muestras);
    EXPECT_NEAR(voz->Duracion(frase), unida->Length(), 1e-3f);

    // In English the voice speaks the English clips.
    rally::TextoJuego::EstablecerIdioma(1);
    const auto english = voz->Unir({"tres"});
    // Put back before the first ASSERT, which could leave the test, and before the last check,
    // whose Unir call must speak Spanish again.
    rally::TextoJuego::EstablecerIdioma(0);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->Samples(),
              runtime.GetAssets()
                  .LoadShared<engine::AudioClip>(rally::VozCopiloto::Ruta("en", "tres"))
                  ->Samples());
    EXPECT_NE(english->Samples(), voz->Unir({"tres"})->Samples());
}

}  // namespace
