// Every front-end screen drawn off screen at a laptop's 1280 × 720 and a phone's 2340 × 1080:
// the pictures go to the build folder (capturas_menus/) to be looked at, and the test checks
// what a player must see in them.
#include <gtest/gtest.h>

#include <array>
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
#include "tests/offscreen/OffscreenGame.h"
#include "tests/support/EstadoLimpio.h"

namespace {

using engine::Color;
using engine::Vec2;

// What the player has done before the picture is taken.
enum class Before {
    // No input is sent: the picture shows the scene as it stands after its first six frames.
    Nothing,
    // The saved car is set to number 2 before the scene loads, so the screen opens on it without
    // any click.
    ShowLockedCar,
    // Works like ShowLockedCar but with car 5 saved, and expects the category message instead of a
    // price.
    ShowAHigherCategoryCar,
    OpenUpgradePanel,
    // Starts from the same saved car 2 as ShowLockedCar, then clicks BotonComprar. The test sets
    // no credits itself, so the case relies on the fixture's starting balance being too small.
    BuyWithTooFewCredits,
    PressTab,
    PressTheCross,
};

// One picture with what must be seen in it. An empty primary list simply skips the face colour
// check, as the main menu cases do.
struct ScreenCase {
    const char* scene;
    Before before;
    int width;
    int height;
    // Buttons whose face must be drawn in the primary (orange) colour at their rectangle.
    std::vector<std::string> primary;
    // Texts that must be drawn (bright pixels inside their rectangle).
    std::vector<std::string> texts;
};

// Opens the window at the size the case asks for; the scene itself is loaded by the test body,
// because some cases must change the saved car first.
class MenuScreenshotTest : public OffscreenGameTestConParametro<ScreenCase> {
  protected:
    void SetUp() override {
        rally::VariablesGlobales::categorias_mostradas_inicio = true;
        OpenWindow(GetParam().width, GetParam().height);
    }

    // Where the widget called `name` is drawn; a failure (and an empty box) when it is not shown.
    std::array<Vec2, 4> Corners(const std::string& name) {
        // The lookup is by object name in the active scene, so it must run after Load. The failure
        // recorded below does not stop the test, and the picture is still saved for the click
        // cases.
        engine::SceneObject* object = runtime.ActiveScene().Find(name);
        if (object == nullptr) {
            ADD_FAILURE() << name << " is not shown";
            return {};
        }
        // The object must carry a UiRect, as the pointer is used unchecked. Callers take corner 0
        // as the top left and corner 2 as the bottom right.
        return object->GetComponent<engine::UiRect>()->ScreenCorners();
    }
};

// Counts near-white pixels in the box, right and bottom edges excluded. All three channels must
// pass 0.85, so a pixel of 0.9, 0.9, 0.3 does not count and an orange button face adds nothing to
// its label's total. An empty box gives 0, which fails the caller's check as well.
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

// Keeps apart the cases that share a scene and a size, both in the picture's file name and in the
// test's name. Each action therefore needs its own suffix, made only of letters, digits and
// underscores, since GoogleTest accepts nothing else in a name.
std::string Suffix(Before before) {
    switch (before) {
        case Before::ShowLockedCar:
            return "_comprar";
        case Before::ShowAHigherCategoryCar:
            return "_categoria";
        case Before::OpenUpgradePanel:
            return "_mejora";
        case Before::BuyWithTooFewCredits:
            return "_sin_creditos";
        case Before::PressTab:
            return "_seleccion";
        case Before::PressTheCross:
            return "_salir";
        case Before::Nothing:
            break;
    }
    return "";
}

TEST_P(MenuScreenshotTest, ScreenIsDrawnWithNothingCutOff) {
    const ScreenCase& c = GetParam();
    // The saved car has to be chosen before Load, because the scene is to open on it.
    if (c.before == Before::ShowLockedCar || c.before == Before::BuyWithTooFewCredits) {
        rally::VariablesGlobales::SetCocheSeleccionadoGuardado(2);
    } else if (c.before == Before::ShowAHigherCategoryCar) {
        rally::VariablesGlobales::SetCocheSeleccionadoGuardado(5);
    }
    runtime.GetLoader().Load(c.scene);
    // Six frames of a sixtieth, a tenth of a second, let the scene start up and lay out its
    // widgets before their rectangles are read.
    for (int frame = 0; frame < 6; ++frame) {
        host->Step(1.0f / 60.0f);
    }
    // Presses and releases the mouse at the middle of a widget, found as the mean of opposite
    // corners: a box from (100, 200) to (300, 260) is hit at (200, 230). Down and up fall in
    // separate frames so that the press is seen before the release, and three more frames let the
    // screen react.
    const auto click = [&](const char* name) {
        const std::array<Vec2, 4> box = Corners(name);
        const Vec2 at = (box[0] + box[2]) * 0.5f;
        engine::Input::InjectPointerDown(engine::Input::kMousePointerId, at);
        host->Step(1.0f / 60.0f);
        engine::Input::InjectPointerUp(engine::Input::kMousePointerId, at);
        for (int frame = 0; frame < 3; ++frame) {
            host->Step(1.0f / 60.0f);
        }
    };
    if (c.before == Before::BuyWithTooFewCredits) {
        click("BotonComprar");
    } else if (c.before == Before::PressTheCross) {
        click("BotonSalir");
    } else if (c.before == Before::PressTab) {
        // The key is held for exactly one frame and then released, with a second frame to take in
        // the release.
        engine::Input::InjectKey(engine::Key::Tab, true);
        host->Step(1.0f / 60.0f);
        engine::Input::InjectKey(engine::Key::Tab, false);
        host->Step(1.0f / 60.0f);
    }
    if (c.before == Before::OpenUpgradePanel) {
        // The upgrade panel opens through the same press, frame, release and three frames as the
        // click helper.
        const std::array<Vec2, 4> box = Corners("BotonMejora_1");
        const Vec2 at = (box[0] + box[2]) * 0.5f;
        engine::Input::InjectPointerDown(engine::Input::kMousePointerId, at);
        host->Step(1.0f / 60.0f);
        engine::Input::InjectPointerUp(engine::Input::kMousePointerId, at);
        for (int frame = 0; frame < 3; ++frame) {
            host->Step(1.0f / 60.0f);
        }
    }
    // Nothing steps the host after this, so the rectangles read below from the live scene still
    // match the picture.
    const engine::Screenshot shot = host->Capture();
    // An example is capturas_menus/MENU_PRINCIPAL_seleccion-1280x720.png, under the folder the
    // test is run from.
    const std::filesystem::path file =
        std::filesystem::current_path() / "capturas_menus" /
        (std::string(c.scene) + Suffix(c.before) + "-" + std::to_string(c.width) + "x" +
         std::to_string(c.height) + ".png");
    // Saved ahead of the checks, so a failing layout still leaves its picture to look at.
    ASSERT_TRUE(shot.Save(file));

    // Every button a player can see lies wholly on the screen.
    for (engine::Button* button : runtime.ActiveScene().FindAllScripts<engine::Button>()) {
        // A button under an inactive parent is hidden too, so the whole chain of parents counts
        // and not just its own flag.
        if (!button->Object().ActiveInHierarchy()) {
            continue;
        }
        const auto corners = button->GetComponent<engine::UiRect>()->ScreenCorners();
        const std::string name = button->Object().Name();
        // Half a pixel of slack allows for rounding in the layout.
        EXPECT_GE(corners[0].x, -0.5f) << name;
        EXPECT_GE(corners[0].y, -0.5f) << name;
        EXPECT_LE(corners[2].x, c.width + 0.5f) << name;
        EXPECT_LE(corners[2].y, c.height + 0.5f) << name;
    }
    for (const std::string& name : c.primary) {
        const auto corners = Corners(name);
        // Averages a 20 by 20 patch starting 4 pixels in from the top left corner, which keeps the
        // button's edge out. For a box at (100, 200) that is 104 to 124 across and 204 to 224
        // down, so a listed button must be larger than 24 pixels each way.
        const Color face =
            shot.Average(static_cast<int>(corners[0].x) + 4, static_cast<int>(corners[0].y) + 4,
                         static_cast<int>(corners[0].x) + 24, static_cast<int>(corners[0].y) + 24);
        // Strong red with little blue singles out the orange: a white face passes the red check
        // but fails the blue one.
        EXPECT_GT(face.r, 0.7f) << name << " is drawn where its rectangle is";
        EXPECT_LT(face.b, 0.25f) << name;
    }
    for (const std::string& name : c.texts) {
        // Only near-white lettering can pass, so a text drawn in a dark or coloured tone does not
        // belong in the list.
        EXPECT_GT(BrightPixels(shot, Corners(name)), 10) << name << " is readable";
    }
}

const std::vector<std::string> kMainTexts = {"BotonCampeonato_Texto", "TextoProximaEtapa",
                                             "BotonClasificacion_Texto",
                                             "BotonAbrirPanelCategorias_Texto"};
const std::vector<std::string> kCarTexts = {
    "TituloBarraSuperior", "Potencia_Valor",   "Peso_Valor",   "BotonMejora_0_Texto",
    "BotonJugar_Texto",    "BotonAtras_Texto", "TextoCreditos"};
// Checking both row 0 and row 23 catches a stage list that draws its upper rows but loses the
// lower ones.
const std::vector<std::string> kPreloadTexts = {"PanelTituloWC_Texto", "Etapa_0_Codigo",
                                                "Etapa_23_Puntos", "BotonContinuar_Texto"};

// GoogleTest finds this through the parameter's namespace and prints it in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.scene << Suffix(c.before) << "_" << c.width << "x" << c.height;
}

// The plain screens run at both sizes, while each state reached by a saved car or an action runs
// at just one of them.
INSTANTIATE_TEST_SUITE_P(
    Pantallas, MenuScreenshotTest,
    ::testing::Values(
        ScreenCase{"MENU_PRINCIPAL", Before::Nothing, 1280, 720, {}, kMainTexts},
        ScreenCase{"MENU_PRINCIPAL", Before::Nothing, 2340, 1080, {}, kMainTexts},
        ScreenCase{"ESCENA_SELECCION_COCHE", Before::Nothing, 1280, 720, {"BotonJugar"}, kCarTexts},
        ScreenCase{
            "ESCENA_SELECCION_COCHE", Before::Nothing, 2340, 1080, {"BotonJugar"}, kCarTexts},
        ScreenCase{"ESCENA_SELECCION_COCHE",
                   Before::ShowLockedCar,
                   1280,
                   720,
                   {"BotonComprar"},
                   {"TextoPrecio", "BotonComprar_Texto"}},
        ScreenCase{"ESCENA_SELECCION_COCHE",
                   Before::ShowAHigherCategoryCar,
                   2340,
                   1080,
                   {},
                   {"TextoMensajeCategoria"}},
        ScreenCase{
            "ESCENA_SELECCION_COCHE",
            Before::OpenUpgradePanel,
            1280,
            720,
            {"BotonConfirmarMejora"},
            {"TextoNivelMejora", "TextoCosteMejora", "BotonCancelarMejora_Texto", "TextoCreditos"}},
        ScreenCase{"ESCENA_SELECCION_COCHE",
                   Before::BuyWithTooFewCredits,
                   2340,
                   1080,
                   {},
                   {"AvisoSinCreditos_Texto"}},
        ScreenCase{"MENU_PRINCIPAL",
                   Before::PressTab,
                   1280,
                   720,
                   {},
                   {"BotonLogros_Rotulo", "BotonNombre_Texto"}},
        ScreenCase{"MENU_PRINCIPAL",
                   Before::PressTheCross,
                   2340,
                   1080,
                   {"BotonSalirSi"},
                   {"PanelPreguntaSalir_Titulo", "BotonSalirNo_Texto"}},
        ScreenCase{
            "ESCENA_PRECARGA", Before::Nothing, 1280, 720, {"BotonContinuar"}, kPreloadTexts},
        ScreenCase{
            "ESCENA_PRECARGA", Before::Nothing, 2340, 1080, {"BotonContinuar"}, kPreloadTexts}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) {
        // The height is left out, so two cases with the same scene, action and width would get the
        // same name, which GoogleTest rejects.
        return std::string(info.param.scene) + Suffix(info.param.before) + "_" +
               std::to_string(info.param.width);
    });

}  // namespace
