#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "content/Content.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/copiloto/TiraNotas.h"
#include "game/menus/MenuAjustes_Y_Pausa.h"
#include "game/texts/TextoJuego.h"
#include "tests/offscreen/OffscreenGame.h"
#include "tests/support/EstadoLimpio.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 0.02f;
// On the first stage's road, with a call on the strip.
constexpr float kShotAt = 24.0f;

struct Idioma {
    int indice;
    const char* nombre;
};

void PrintTo(const Idioma& idioma, std::ostream* os) {
    *os << idioma.nombre;
}

class TiraNotasOffscreenTest : public OffscreenGameTestConParametro<Idioma> {
  protected:
    void SetUp() override { OpenWindow(kWidth, kHeight); }
};

// The call strip during a stage, in the game's language: written to the build folder, its first
// box drawn in its own colour at the top left, its line in the language's words.
TEST_P(TiraNotasOffscreenTest, TheStripShowsTheNextCallAtTheTopOfTheRaceScreen) {
    rally::TextoJuego::EstablecerIdioma(GetParam().indice);
    engine::Random::Seed(1);
    runtime.GetLoader().Load("RALLY_0_ETAPA_1_GRAN_BRETANA");
    host->Step(kFrame, false);
    content::ConducirConPilotoAutomatico(runtime.ActiveScene());
    for (float t = kFrame; t < kShotAt; t += kFrame) {
        host->Step(kFrame, false);
    }
    host->Step(kFrame);
    const engine::Screenshot shot = host->Capture();
    const auto path = std::filesystem::current_path() / "screenshots" /
                      ("tira_notas_" + std::string(GetParam().nombre) + ".png");
    ASSERT_TRUE(shot.Save(path));

    const auto* tira = runtime.ActiveScene().FindScript<rally::TiraNotas>();
    ASSERT_NE(tira, nullptr);
    ASSERT_GE(tira->Mostradas(), 1);
    const std::string detalle = tira->detalles[0]->GetText();
    // "4 → abre · 50 m" there, "opens" in English.
    EXPECT_NE(detalle.find(GetParam().indice == 0 ? "abre" : "opens"), std::string::npos)
        << detalle;
    // The first box's corner, clear of its words: amber.
    const engine::Color esquina = shot.Average(36, 100, 44, 108);
    EXPECT_GT(esquina.r, 0.6f);
    EXPECT_LT(esquina.b, 0.3f);
}

// The pause menu with the co-driver's row, captioned in the game's language.
TEST_P(TiraNotasOffscreenTest, ThePauseMenuHasTheCoDriversRow) {
    rally::TextoJuego::EstablecerIdioma(GetParam().indice);
    runtime.GetLoader().Load("RALLY_0_ETAPA_1_GRAN_BRETANA");
    for (float t = 0.0f; t < 2.0f; t += kFrame) {
        host->Step(kFrame, false);
    }
    runtime.ActiveScene().FindScript<rally::MenuAjustes_Y_Pausa>()->BotonMenuPausa();
    host->Step(kFrame);
    const engine::Screenshot shot = host->Capture();
    const auto path = std::filesystem::current_path() / "screenshots" /
                      ("pausa_copiloto_" + std::string(GetParam().nombre) + ".png");
    ASSERT_TRUE(shot.Save(path));
    const engine::SceneObject* titulo = runtime.ActiveScene().Find("BotonCopiloto_Titulo");
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->GetComponent<engine::Text>()->GetText(),
              GetParam().indice == 0 ? "Copiloto" : "Co-driver");
    EXPECT_TRUE(runtime.ActiveScene().Find("BotonCopiloto_0_Marca") != nullptr)
        << "voice and strip, the first choice, is marked";
}

INSTANTIATE_TEST_SUITE_P(Idiomas, TiraNotasOffscreenTest,
                         ::testing::Values(Idioma{0, "es"}, Idioma{1, "en"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
