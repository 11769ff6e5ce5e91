// Every front-end screen drawn off screen at a laptop's 1280 × 720 and a phone's 2340 × 1080:
// the pictures go to the build folder (capturas_menus/) to be looked at, and the test checks
// what a player must see in them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/WindowHost.h"
#include "engine/input/Input.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"

namespace {

using engine::Color;
using engine::Vec2;

struct ScreenCase {
    const char* scene;
    int width;
    int height;
    // Buttons whose face must be drawn in the primary (orange) colour at their rectangle.
    std::vector<std::string> primary;
    // Texts that must be drawn (bright pixels inside their rectangle).
    std::vector<std::string> texts;
};

class MenuScreenshotTest : public ::testing::TestWithParam<ScreenCase> {
  protected:
    void SetUp() override {
        store = engine::PreferencesStore::Open(":memory:");
        engine::PreferencesStore::SetActive(store.get());
        rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
        rally::VariablesGlobales::categorias_mostradas_inicio = true;
        rally::TextoJuego::EstablecerIdioma(0);
        rally::Herramientas::cargando_escena = false;
        engine::Input::Reset();
        engine::WindowHost::Config config;
        config.width = GetParam().width;
        config.height = GetParam().height;
        config.offscreen = true;
        config.sound = false;
        host = std::make_unique<engine::WindowHost>(runtime, config);
        if (!host->Open()) {
            GTEST_SKIP() << "no off-screen OpenGL context on this machine";
        }
        content::RegisterContent(runtime);
    }
    void TearDown() override {
        host.reset();
        engine::PreferencesStore::SetActive(nullptr);
    }

    engine::UiRect& Rect(const std::string& name) {
        engine::SceneObject* object = runtime.ActiveScene().Find(name);
        EXPECT_NE(object, nullptr) << name << " is not shown";
        static engine::UiRect none;
        return object != nullptr ? *object->GetComponent<engine::UiRect>() : none;
    }

    engine::Runtime runtime;
    std::unique_ptr<engine::PreferencesStore> store;
    std::unique_ptr<engine::WindowHost> host;
};

int BrightPixels(const engine::Screenshot& shot, const std::array<Vec2, 4>& corners) {
    int count = 0;
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
        for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
            const Color c = shot.Pixel(x, y);
            count += c.r > 0.85f && c.g > 0.85f && c.b > 0.85f ? 1 : 0;
        }
    }
    return count;
}

TEST_P(MenuScreenshotTest, ScreenIsDrawnWithNothingCutOff) {
    const ScreenCase& c = GetParam();
    runtime.GetLoader().Load(c.scene);
    for (int frame = 0; frame < 6; ++frame) {
        host->Step(1.0f / 60.0f);
    }
    const engine::Screenshot shot = host->Capture();
    const std::filesystem::path file = std::filesystem::current_path() / "capturas_menus" /
                                       (std::string(c.scene) + "-" + std::to_string(c.width) + "x" +
                                        std::to_string(c.height) + ".png");
    ASSERT_TRUE(shot.Save(file));

    // Every button a player can press lies wholly on the screen.
    for (engine::Button* button : runtime.ActiveScene().FindAllScripts<engine::Button>()) {
        const auto corners = button->GetComponent<engine::UiRect>()->ScreenCorners();
        const std::string name = button->Object().Name();
        EXPECT_GE(corners[0].x, -0.5f) << name;
        EXPECT_GE(corners[0].y, -0.5f) << name;
        EXPECT_LE(corners[2].x, c.width + 0.5f) << name;
        EXPECT_LE(corners[2].y, c.height + 0.5f) << name;
    }
    for (const std::string& name : c.primary) {
        const auto corners = Rect(name).ScreenCorners();
        const Color face =
            shot.Average(static_cast<int>(corners[0].x) + 4, static_cast<int>(corners[0].y) + 4,
                         static_cast<int>(corners[0].x) + 24, static_cast<int>(corners[0].y) + 24);
        EXPECT_GT(face.r, 0.7f) << name << " is drawn where its rectangle is";
        EXPECT_LT(face.b, 0.25f) << name;
    }
    for (const std::string& name : c.texts) {
        EXPECT_GT(BrightPixels(shot, Rect(name).ScreenCorners()), 10) << name << " is readable";
    }
}

const std::vector<std::string> kMainTexts = {"BotonCampeonato_Texto", "TextoProximaEtapa",
                                             "BotonClasificacion_Texto",
                                             "BotonAbrirPanelCategorias_Texto"};
const std::vector<std::string> kCarTexts = {
    "TituloBarraSuperior", "Potencia_Valor",   "Peso_Valor",   "BotonMejora_0_Texto",
    "BotonJugar_Texto",    "BotonAtras_Texto", "TextoCreditos"};
const std::vector<std::string> kPreloadTexts = {"PanelTituloWC_Texto", "Etapa_0_Codigo",
                                                "Etapa_23_Puntos", "BotonContinuar_Texto"};

INSTANTIATE_TEST_SUITE_P(
    Pantallas, MenuScreenshotTest,
    ::testing::Values(ScreenCase{"MENU_PRINCIPAL", 1280, 720, {}, kMainTexts},
                      ScreenCase{"MENU_PRINCIPAL", 2340, 1080, {}, kMainTexts},
                      ScreenCase{"ESCENA_SELECCION_COCHE", 1280, 720, {"BotonJugar"}, kCarTexts},
                      ScreenCase{"ESCENA_SELECCION_COCHE", 2340, 1080, {"BotonJugar"}, kCarTexts},
                      ScreenCase{"ESCENA_PRECARGA", 1280, 720, {"BotonContinuar"}, kPreloadTexts},
                      ScreenCase{"ESCENA_PRECARGA", 2340, 1080, {"BotonContinuar"}, kPreloadTexts}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) {
        return std::string(info.param.scene) + "_" + std::to_string(info.param.width);
    });

}  // namespace
