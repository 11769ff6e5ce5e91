// The main menu: category locks, the new season, the panels and the scene changes of its
// buttons.
#include <string>

#include "MenuScenario.h"
#include "engine/audio/AudioListener.h"
#include "game/names/Nombres.h"
#include "game/state/VariablesGlobalesEstadisticas.h"
#include "tests/support/NombreImpreso.h"

namespace {

using menu_scenario::MenuScenario;
using rally::Categoria;
namespace nombres = rally::nombres;
using rally::VariablesGlobales;
using rally::VariablesGlobalesEstadisticas;

class MainMenuTest : public MenuScenario {
  protected:
    // Object also finds buttons on hidden panels, so the lock state can be read whichever panel is
    // open. The named object must carry a Button, since the component is used straight away.
    bool Interactable(const std::string& button) {
        return Object(button).GetComponent<engine::Button>()->Interactable();
    }
};

// Seasons won in A3 and A2 as the input, and whether A2 and A1 must then be open.
struct LockCase {
    int won_a3;
    int won_a2;
    bool a2_open;
    bool a1_open;
};

class CategoryLockTest : public MainMenuTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(CategoryLockTest, AHigherCategoryOpensWithASeasonWonBelowIt) {
    const LockCase& c = GetParam();
    VariablesGlobalesEstadisticas::SetCampeonatosGanados(Categoria::A3, c.won_a3);
    VariablesGlobalesEstadisticas::SetCampeonatosGanados(Categoria::A2, c.won_a2);
    Open(nombres::kEscenaMenuPrincipal);
    EXPECT_EQ(Interactable("BotonCategoriaA2"), c.a2_open);
    EXPECT_EQ(Interactable("BotonCategoriaA1"), c.a1_open);
    // The lock picture and the button have to agree. Shown gives null for a hidden object, so with
    // one A3 season won the A2 picture is absent, the comparison yields true, and it matches
    // a2_open.
    EXPECT_EQ(Shown("BotonCategoriaA2_Bloqueo") == nullptr, c.a2_open);
    EXPECT_EQ(Shown("BotonCategoriaA1_Bloqueo") == nullptr, c.a1_open);
    EXPECT_TRUE(Interactable("BotonCategoriaA3"));
    if (c.a1_open) {
        Click("BotonCategoriaA1");
        EXPECT_EQ(VariablesGlobales::categoria_seleccionada, Categoria::A1);
        EXPECT_EQ(TextOf("BotonCampeonato_Categoria"), "A1");
        EXPECT_EQ(TextOf("BotonRallyCross_Categoria"), "A1");
    }
}

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of LockCase.
// LockCase{2, 3, true, true} prints as a3_2_a2_3.
void PrintTo(const LockCase& c, std::ostream* out) {
    *out << "a3_" << c.won_a3 << "_a2_" << c.won_a2;
}

// The case {0, 1} shows that the locks are separate: A1 asks for a season won in A2, so it opens
// while A2 itself stays locked.
INSTANTIATE_TEST_SUITE_P(Campeonatos, CategoryLockTest,
                         ::testing::Values(LockCase{0, 0, false, false},
                                           LockCase{1, 0, true, false}, LockCase{0, 1, false, true},
                                           LockCase{2, 3, true, true}),
                         rally_test::NombreImpreso());

TEST_F(MainMenuTest, OpeningOnACompleteSeasonStartsANewOne) {
    // The index and the score start away from zero, so the zeros expected below can come only from
    // the reset made while opening.
    VariablesGlobales::SetEstadoCampeonato(VariablesGlobales::kCampeonatoCompletado);
    VariablesGlobales::SetIndiceCircuitoActualMundial(23);
    VariablesGlobales::SetPuntuacion(0, 4, 25);
    Open(nombres::kEscenaMenuPrincipal);
    EXPECT_EQ(VariablesGlobales::GetEstadoCampeonato(), VariablesGlobales::kCampeonatoReiniciado);
    EXPECT_EQ(VariablesGlobales::GetIndiceCircuitoActualMundial(), 0);
    EXPECT_EQ(VariablesGlobales::GetPuntuacion(0, 4), 0);
    EXPECT_EQ(TextOf("TextoProximaEtapa"), "Rally Gran Bretaña 1");
    EXPECT_EQ(TextOf("BotonCampeonato_Texto"), "Nuevo campeonato de Rally");
}

TEST_F(MainMenuTest, ChoosingACategoryWhoseSeasonIsCompleteOnlyChangesItsCaption) {
    // One A3 win unlocks A2; otherwise the click below would not choose it.
    VariablesGlobalesEstadisticas::SetCampeonatosGanados(Categoria::A3, 1);
    // The season values belong to the category selected when they are set. Selecting A2 for the
    // next two calls and A3 again afterwards leaves the A2 season finished while the menu opens on
    // A3.
    VariablesGlobales::categoria_seleccionada = Categoria::A2;
    VariablesGlobales::SetEstadoCampeonato(VariablesGlobales::kCampeonatoCompletado);
    VariablesGlobales::SetIndiceCircuitoActualMundial(23);
    VariablesGlobales::categoria_seleccionada = Categoria::A3;
    Open(nombres::kEscenaMenuPrincipal);
    Click("BotonCategoriaA2");
    EXPECT_EQ(TextOf("BotonCampeonato_Texto"), "Nuevo campeonato de Rally");
    EXPECT_EQ(TextOf("BotonClasificacion_Texto"), "Clasificación campeonato de Rally A2");
    EXPECT_EQ(VariablesGlobales::GetIndiceCircuitoActualMundial(), 23)
        << "the season is reset only when the menu opens";
}

TEST_F(MainMenuTest, LaterOpeningsShowTheMainPanelAndTheCategoryButtonReopensTheChoice) {
    Open(nombres::kEscenaMenuPrincipal);
    EXPECT_NE(Shown("PanelCategorias"), nullptr);
    // The first opening in a run offers the categories, and this second one, in the same process,
    // finds that already done.
    Open(nombres::kEscenaMenuPrincipal);
    EXPECT_EQ(Shown("PanelCategorias"), nullptr);
    EXPECT_NE(Shown("PanelMenuPrincipal"), nullptr);
    EXPECT_NE(Shown("PanelInferior"), nullptr);
    Click("BotonAbrirPanelCategorias");
    EXPECT_NE(Shown("PanelCategorias"), nullptr);
    EXPECT_EQ(Shown("PanelMenuPrincipal"), nullptr);
    EXPECT_EQ(Shown("BotonAbrirPanelCategorias"), nullptr);
}

struct LeaveCase {
    const char* button;
    const char* scene;
    rally::ModoJuego mode;
};

class MainMenuButtonTest : public MainMenuTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(MainMenuButtonTest, LeadsToItsSceneOnceTheClickHasBeenHeard) {
    const LeaveCase& c = GetParam();
    StandIn(c.scene);
    VariablesGlobales::categorias_mostradas_inicio = true;
    // Starts in the mode the button does not lead to, so the later check cannot pass merely
    // because nothing changed: BotonCampeonato begins in rally_cross.
    VariablesGlobales::modo_juego = c.mode == rally::ModoJuego::campeonato
                                        ? rally::ModoJuego::rally_cross
                                        : rally::ModoJuego::campeonato;
    Open(nombres::kEscenaMenuPrincipal);
    Click(c.button);
    // Click has already run two frames, yet the menu is still the active scene: the change waits
    // for the sound.
    EXPECT_NE(Shown("TextoCargando"), nullptr) << "the loading note shows while the click plays";
    EXPECT_EQ(TextOf("TextoCargando"), "Cargando...");
    EXPECT_TRUE(RunUntilScene(c.scene, 1.0f));
    // The mode is compared for these two buttons alone; for the others c.mode just picks the
    // starting mode. The std::string makes the comparison by text rather than by pointer.
    if (std::string(c.button) == "BotonCampeonato" || std::string(c.button) == "BotonRallyCross") {
        EXPECT_EQ(VariablesGlobales::modo_juego, c.mode);
    }
}

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.button;
}

INSTANTIATE_TEST_SUITE_P(
    Botones, MainMenuButtonTest,
    ::testing::Values(
        LeaveCase{"BotonCampeonato", nombres::kEscenaSeleccionCoche, rally::ModoJuego::campeonato},
        LeaveCase{"BotonRallyCross", nombres::kEscenaSeleccionRallyCross,
                  rally::ModoJuego::rally_cross},
        LeaveCase{"BotonClasificacion", nombres::kEscenaClasificacion,
                  rally::ModoJuego::campeonato},
        LeaveCase{"BotonIdioma", nombres::kEscenaIdioma, rally::ModoJuego::campeonato},
        LeaveCase{"BotonNombre", nombres::kEscenaNombre, rally::ModoJuego::campeonato},
        LeaveCase{"BotonLogros", nombres::kEscenaLogros, rally::ModoJuego::campeonato}),
    rally_test::NombreImpreso());

TEST_F(MainMenuTest, QuitIsAskedOnceMoreAndOpeningUndoesAPausedRace) {
    VariablesGlobales::categorias_mostradas_inicio = true;
    VariablesGlobales::reproducir_musica_menus = false;
    runtime->GetClock().SetTimeScale(0.0f);
    engine::AudioListener::SetVolume(0.0f);
    Open(nombres::kEscenaMenuPrincipal);
    EXPECT_EQ(runtime->GetClock().TimeScale(), 1.0f);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    EXPECT_TRUE(VariablesGlobales::reproducir_musica_menus);
    // Unlike the fixture's Click, this does not check that the button is shown and on top. A press
    // that misses shows up instead in the expectations on the question and on the quit request.
    const auto click = [this](const char* name) {
        const engine::Vec2 at = Object(name).GetComponent<engine::UiRect>()->ScreenCenter();
        engine::Input::InjectPointerDown(engine::Input::kMousePointerId, at);
        host->Step();
        engine::Input::InjectPointerUp(engine::Input::kMousePointerId, at);
        host->Step();
    };
    const auto asked = [this] { return runtime->ActiveScene().Find("PreguntaSalir") != nullptr; };
    EXPECT_FALSE(asked());
    click("BotonSalir");
    EXPECT_TRUE(asked()) << "the cross asks first";
    EXPECT_FALSE(runtime->QuitRequested());
    click("BotonSalirNo");
    EXPECT_FALSE(asked());
    EXPECT_FALSE(runtime->QuitRequested()) << "no keeps the game";
    click("BotonSalir");
    // Press and release are sent apart here to look between them: pressing yes must not quit, only
    // letting go does.
    const engine::Vec2 yes = Object("BotonSalirSi").GetComponent<engine::UiRect>()->ScreenCenter();
    engine::Input::InjectPointerDown(engine::Input::kMousePointerId, yes);
    host->Step();
    EXPECT_FALSE(runtime->QuitRequested());
    engine::Input::InjectPointerUp(engine::Input::kMousePointerId, yes);
    host->Step();
    EXPECT_TRUE(runtime->QuitRequested()) << "in the frame of the click";
}

}  // namespace
