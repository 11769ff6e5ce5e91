/*
 * Runs the intro scene without a display and checks the state it leads to: the language in force,
 * the main menu opened after its wait and the music object present. A listener on the scene loader
 * notes every load as it happens, so the order of events can be checked after the run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "tests/support/EstadoLimpio.h"

namespace {

class StartUpTest : public rally_test::JuegoTest {
  protected:
    void SetUp() override {
        content::RegisterContent(runtime);
        subscription = runtime.GetLoader().OnSceneLoaded([this](const std::string& name) {
            loaded.push_back(name + "@" + std::to_string(runtime.GetClock().Time()));
            language_at_load.push_back(rally::TextoJuego::boton_atras);
        });
    }

    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    engine::SceneLoader::Subscription subscription;
    std::vector<std::string> loaded;
    std::vector<std::string> language_at_load;
};

TEST_F(StartUpTest, IntroAppliesTheSavedLanguageThenOpensTheMainMenuAfterThreeSeconds) {
    // Starting from the other language means "Back" can only come from the saved choice.
    rally::TextoJuego::EstablecerIdioma(0);
    rally::VariablesGlobales::SetIdiomaSeleccionadoGuardado(1);
    runtime.GetLoader().Load(content::kIntroScene);
    host.RunFor(5.0f);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].substr(0, loaded[0].find('@')), content::kIntroScene);
    EXPECT_EQ(loaded[1].substr(0, loaded[1].find('@')), "MENU_PRINCIPAL");
    const float menu_time = std::stof(loaded[1].substr(loaded[1].find('@') + 1));
    // The tolerance is just over one 0.02 s frame either way.
    EXPECT_NEAR(menu_time, 3.02f, 0.021f) << "the menu opens on the frame after the 3 s wait";
    EXPECT_EQ(language_at_load[1], "Back") << "English was applied before the menu opened";
}

TEST_F(StartUpTest, FirstStartShowsSpanish) {
    rally::TextoJuego::EstablecerIdioma(1);
    runtime.GetLoader().Load(content::kIntroScene);
    host.RunFor(3.5f);
    EXPECT_EQ(rally::TextoJuego::boton_atras, "Atrás");
    EXPECT_NE(runtime.ActiveScene().FindWithTag("ObjetoMusicaFondo"), nullptr);
}

}  // namespace
