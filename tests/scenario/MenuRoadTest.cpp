// The road from a fresh installation to the first stage, played with the mouse alone, and the
// way back from every screen with the top bar.
#include <algorithm>
#include <string>

#include "MenuScenario.h"
#include "content/ui/MenuKit.h"
#include "engine/ui/Button.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/ui_effects/IluminacionPeriodicaUI.h"
#include "tests/support/NombreImpreso.h"

namespace {

using menu_scenario::MenuScenario;
namespace nombres = rally::nombres;
using rally::VariablesGlobales;

class MenuRoadTest : public MenuScenario {};

TEST_F(MenuRoadTest, FreshSaveReachesTheFirstStageThroughTheMenus) {
    Open(content::kIntroScene);
    ASSERT_TRUE(RunUntilScene(nombres::kEscenaMenuPrincipal, 4.0f));

    // The first menu of a run opens on the category panel, the higher categories locked.
    EXPECT_NE(Shown("PanelCategorias"), nullptr);
    EXPECT_EQ(Shown("PanelMenuPrincipal"), nullptr);
    EXPECT_FALSE(Object("BotonCategoriaA2").GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(Object("BotonCategoriaA1").GetComponent<engine::Button>()->Interactable());
    EXPECT_NE(Shown("BotonCategoriaA2_Bloqueo"), nullptr);
    EXPECT_NE(Shown("BotonCategoriaA1_Bloqueo"), nullptr);
    // Click asserts that the pointer reaches the button, so this is a real press on a locked
    // button and not a miss.
    Click("BotonCategoriaA1");
    EXPECT_NE(Shown("PanelCategorias"), nullptr) << "a locked category does not open";

    Click("BotonCategoriaA3");
    EXPECT_EQ(Shown("PanelCategorias"), nullptr);
    EXPECT_EQ(TextOf("TextoProximaEtapa"), "Rally Gran Bretaña 1");
    EXPECT_EQ(TextOf("BotonCampeonato_Texto"), "Continuar campeonato de Rally A3");

    Click("BotonCampeonato");
    ASSERT_TRUE(RunUntilScene(nombres::kEscenaSeleccionCoche));
    EXPECT_EQ(VariablesGlobales::modo_juego, rally::ModoJuego::campeonato);
    EXPECT_NE(Shown("CocheExposicion_0"), nullptr);
    EXPECT_EQ(TextOf("TextoPrecio"), "0");
    EXPECT_NE(Shown("HUDJugar"), nullptr) << "car 0 is free and unlocked";
    EXPECT_EQ(Shown("HUDComprar"), nullptr);
    EXPECT_EQ(TextOf("TituloBarraSuperior"), "Seleccionar coche");

    Click("BotonIzquierda");
    EXPECT_NE(Shown("CocheExposicion_17"), nullptr) << "left of car 0 is the last car";
    EXPECT_EQ(Shown("CocheExposicion_0"), nullptr);
    EXPECT_NE(Shown("HUDMensajeCategoria"), nullptr) << "car 17 is an A2 car";
    // Browsing wraps in both directions: right of car 17 is car 0 again, the car that the play
    // button then takes into the race.
    Click("BotonDerecha");
    EXPECT_NE(Shown("CocheExposicion_0"), nullptr);

    Click("BotonJugar");
    ASSERT_TRUE(RunUntilScene(nombres::kEscenaPrecarga));
    EXPECT_EQ(VariablesGlobales::GetCocheSeleccionadoGuardado(), 0);
    EXPECT_EQ(TextOf("PanelTituloWC_Texto"), "Rally Gran Bretaña 1");
    // Before a stage has been raced no entry has points, and the pulsing light runs on the first
    // entry alone, the stage to be driven next. Every entry must carry the component, since it is
    // read for each.
    for (int stage = 0; stage < VariablesGlobales::kNumeroEtapas; ++stage) {
        const std::string entry = "Etapa_" + std::to_string(stage);
        EXPECT_EQ(TextOf(entry + "_Puntos"), "--") << entry;
        EXPECT_EQ(Object(entry).GetComponent<rally::IluminacionPeriodicaUI>()->Enabled(),
                  stage == 0)
            << entry;
    }

    Click("BotonContinuar");
    EXPECT_EQ(Shown("BotonContinuar"), nullptr) << "continue cannot be pressed twice";
    ASSERT_TRUE(RunUntilScene("RALLY_0_ETAPA_1_GRAN_BRETANA", 1.0f));
    // Belongs to the stage scene, so the pointer holds only while that scene stays active, as it
    // must through the wait below.
    auto* salida = Active().FindScript<rally::GestionarSalida>();
    ASSERT_NE(salida, nullptr);
    EXPECT_NE(Active().FindWithTag(rally::nombres::kTagPlayer), nullptr);
    EXPECT_EQ(TextOf("TituloListadoTiemposIA"), "Tiempos pilotos");
    EXPECT_EQ(TextOf("BotonAbandonar_Texto"), "ABANDONAR");
    EXPECT_TRUE(host->RunUntil([&] { return salida->GetSalidaPermitida(); }, 12.0f))
        << "the start lights release the car";
}

// A screen, the mode and championship state it is left in, and the scene the back button must
// open. The state is the plain number given to SetEstadoCampeonato: from kEscenaResultadoEtapa, 1
// leads to the main menu and 2 to kEscenaCampeonatoFinalizado.
struct BackCase {
    const char* scene;
    rally::ModoJuego mode;
    int championship_state;
    const char* expected;
};

class BackButtonTest : public MenuScenario, public ::testing::WithParamInterface<BackCase> {};

// Screens other engineers build carry the kit's top bar too; here they are the bar alone.
void TopBarOnly(engine::Scene& scene) {
    content::MenuKit kit(scene);
    kit.Sounds();
    kit.AddTopBar(kit.Screen());
}

TEST_P(BackButtonTest, LeadsWhereTheScreenBehindIs) {
    const BackCase& c = GetParam();
    for (const char* other : {nombres::kEscenaSeleccionRallyCross, nombres::kEscenaClasificacion,
                              nombres::kEscenaCampeonatoFinalizado}) {
        // These destinations are only arrived at, so empty scenes are enough. The main menu is not
        // replaced and opens as the real one.
        StandIn(other);
    }
    if (std::string(c.scene) != nombres::kEscenaSeleccionCoche) {
        // kEscenaClasificacion and kEscenaCampeonatoFinalizado are start screens too, so for them
        // this follows the empty scene registered above. The order matters: the top bar has to be
        // the registration that counts, or there would be no BotonAtras to click.
        runtime->GetLoader().Register(c.scene, TopBarOnly);
    }
    VariablesGlobales::modo_juego = c.mode;
    VariablesGlobales::SetEstadoCampeonato(c.championship_state);
    Open(c.scene);
    Click("BotonAtras");
    EXPECT_TRUE(RunUntilScene(c.expected, 1.0f)) << "now in " << SceneName();
}

// All three fields are needed to tell the cases apart: kEscenaSeleccionCoche appears twice with
// different modes, and kEscenaResultadoEtapa twice with different states.
void PrintTo(const BackCase& c, std::ostream* out) {
    *out << c.scene << "_"
         << (c.mode == rally::ModoJuego::campeonato ? "campeonato" : "rally_cross") << "_"
         << c.championship_state;
}

INSTANTIATE_TEST_SUITE_P(
    Pantallas, BackButtonTest,
    ::testing::Values(BackCase{nombres::kEscenaSeleccionCoche, rally::ModoJuego::campeonato, 1,
                               nombres::kEscenaMenuPrincipal},
                      BackCase{nombres::kEscenaSeleccionCoche, rally::ModoJuego::rally_cross, 1,
                               nombres::kEscenaSeleccionRallyCross},
                      BackCase{nombres::kEscenaResultadoEtapa, rally::ModoJuego::campeonato, 2,
                               nombres::kEscenaCampeonatoFinalizado},
                      BackCase{nombres::kEscenaResultadoEtapa, rally::ModoJuego::campeonato, 1,
                               nombres::kEscenaMenuPrincipal},
                      BackCase{nombres::kEscenaCampeonatoFinalizado, rally::ModoJuego::campeonato,
                               2, nombres::kEscenaClasificacion},
                      BackCase{nombres::kEscenaClasificacion, rally::ModoJuego::campeonato, 1,
                               nombres::kEscenaMenuPrincipal},
                      BackCase{nombres::kEscenaResultadoRallyCross, rally::ModoJuego::rally_cross,
                               1, nombres::kEscenaMenuPrincipal},
                      BackCase{nombres::kEscenaLogros, rally::ModoJuego::campeonato, 1,
                               nombres::kEscenaMenuPrincipal}),
    rally_test::NombreImpreso());

TEST_F(MenuRoadTest, EscapeIsTheBackButtonAndArrowKeysBrowseTheCars) {
    Open(nombres::kEscenaSeleccionCoche);
    PressKey(engine::Key::Right);
    EXPECT_NE(Shown("CocheExposicion_1"), nullptr);
    PressKey(engine::Key::Left);
    // Car 1 goes left to 0 and then round to 17.
    PressKey(engine::Key::Left);
    EXPECT_NE(Shown("CocheExposicion_17"), nullptr);
    // Another button is used before Escape, so going back must not depend on what was pressed
    // last.
    Click("BotonMejora_0");
    PressKey(engine::Key::Escape);
    EXPECT_TRUE(RunUntilScene(nombres::kEscenaMenuPrincipal, 1.0f));
    // The fixture adds a name to scenes at each load, so a count of 1 means that one key press
    // brought up the menu only once.
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), nombres::kEscenaMenuPrincipal), 1);
}

TEST_F(MenuRoadTest, KeysMoveAVisibleSelectionAndEnterPressesIt) {
    VariablesGlobales::categorias_mostradas_inicio = true;
    Open(nombres::kEscenaMenuPrincipal);
    // Taken from the menu scene, and so used only until Enter leaves it.
    engine::UiSystem& ui = Active().System<engine::UiSystem>();
    EXPECT_EQ(ui.Selected(), nullptr);
    PressKey(engine::Key::Down);
    ASSERT_NE(ui.Selected(), nullptr);
    EXPECT_EQ(ui.Selected()->Object().Name(), "BotonCampeonato");
    const engine::UiDrawList& drawn = ui.BuildDrawList();
    const engine::Vec2 centre =
        ButtonNamed("BotonCampeonato")->GetComponent<engine::UiRect>()->ScreenCenter();
    bool tinted = false;
    // Looks for a quad lying over the middle of the card, with corners 0 and 2 taken as the least
    // and greatest x and y. Its blue must fall below 0.7 of its red: plain white gives 1 against
    // 0.7 and does not count, while red 1 with blue 0.5 does. One such quad is enough, whatever
    // else is drawn there.
    for (const engine::UiQuad& quad : drawn.Quads()) {
        const bool covers = quad.corners[0].x <= centre.x && quad.corners[2].x >= centre.x &&
                            quad.corners[0].y <= centre.y && quad.corners[2].y >= centre.y;
        tinted = tinted || (covers && quad.color.b < quad.color.r * 0.7f);
    }
    EXPECT_TRUE(tinted) << "the selected card is drawn in the selection's warm tint";
    PressKey(engine::Key::Right);
    EXPECT_EQ(ui.Selected()->Object().Name(), "BotonRallyCross");
    engine::Input::SetGamepadConnected(true);
    // The pad takes over the selection the arrow keys left, moving back from BotonRallyCross, and
    // Enter then presses what the pad chose: both drive one shared selection. The button is
    // released and stepped so that no held direction remains when Enter goes down.
    engine::Input::InjectGamepadButton(engine::GamepadButton::DpadLeft, true);
    host->Step();
    engine::Input::InjectGamepadButton(engine::GamepadButton::DpadLeft, false);
    host->Step();
    EXPECT_EQ(ui.Selected()->Object().Name(), "BotonCampeonato");
    PressKey(engine::Key::Enter);
    EXPECT_TRUE(RunUntilScene(nombres::kEscenaSeleccionCoche, 1.0f));
}

}  // namespace
