// The preload screen: the calendar with the season's points and the current stage glowing, or
// the rally-cross circuit, and continue loading the race at once.
#include <algorithm>
#include <array>
#include <string>

#include "MenuScenario.h"
#include "game/names/Nombres.h"
#include "game/ui_effects/IluminacionPeriodicaUI.h"
#include "tests/support/NombreImpreso.h"

namespace {

using menu_scenario::MenuScenario;
namespace nombres = rally::nombres;
using rally::VariablesGlobales;

class PreloadTest : public MenuScenario {};

TEST_F(PreloadTest, CalendarShowsThePointsOfTheStagesDrivenAndTheCurrentOneGlows) {
    // Two of these five driven stages have 0 points, which must print as "0" and not as the "--"
    // of a stage still to come.
    const std::array<int, 5> points = {25, 0, 18, 10, 0};
    for (size_t i = 0; i < points.size(); ++i) {
        VariablesGlobales::SetPuntuacion(0, static_cast<int>(i), points[i]);
    }
    // The current stage has 8 points stored, yet its entry is expected to show "--": the stage's
    // index against the current one decides, not whether points exist.
    VariablesGlobales::SetPuntuacion(0, 5, 8);
    VariablesGlobales::SetIndiceCircuitoActualMundial(5);
    if (!runtime->GetLoader().Has("RALLY_2_ETAPA_2_MEXICO")) {
        StandIn("RALLY_2_ETAPA_2_MEXICO");
    }
    Open(nombres::kEscenaPrecarga);
    for (int stage = 0; stage < VariablesGlobales::kNumeroEtapas; ++stage) {
        const std::string entry = "Etapa_" + std::to_string(stage);
        const std::string expected =
            stage < 5 ? std::to_string(points[static_cast<size_t>(stage)]) : "--";
        EXPECT_EQ(TextOf(entry + "_Puntos"), expected) << entry;
        EXPECT_EQ(TextOf(entry + "_Nombre"), stage % 2 == 0 ? "Etapa 1" : "Etapa 2") << entry;
        EXPECT_EQ(Object(entry).GetComponent<rally::IluminacionPeriodicaUI>()->Enabled(),
                  stage == 5)
            << entry;
    }
    EXPECT_EQ(TextOf("PanelTituloWC_Texto"), "Rally México 2");
    EXPECT_NE(Shown("PanelWC"), nullptr);
    EXPECT_EQ(Shown("PanelRC"), nullptr);
    EXPECT_EQ(Shown("PanelTituloRC"), nullptr);
    EXPECT_EQ(Shown("TextoCargandoCircuito"), nullptr);

    // The glow of entry 5 pulses; the others stay clear.
    auto glow = [this](int stage) {
        return Object("Etapa_" + std::to_string(stage) + "_Brillo")
            .GetComponent<engine::Image>()
            ->Alpha();
    };
    // The bounds start inverted, so the first sample can replace both. Entry 4 is checked on each
    // frame because a single lit frame would go unnoticed in a check after the loop.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        host->Step();
        lowest = std::min(lowest, glow(5));
        highest = std::max(highest, glow(5));
        ASSERT_EQ(glow(4), 0.0f);
    }
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.8f);

    Click("BotonContinuar");
    EXPECT_EQ(Shown("BotonContinuar"), nullptr);
    EXPECT_NE(Shown("TextoCargandoCircuito"), nullptr);
    host->Step();
    EXPECT_EQ(SceneName(), "RALLY_2_ETAPA_2_MEXICO") << "loaded on the next frame, no delay";
}

TEST_F(PreloadTest, RallyCrossShowsTheCircuitAndLoadsIt) {
    VariablesGlobales::modo_juego = rally::ModoJuego::rally_cross;
    // The index counts from 0 in the scene name and from 1 in the title, so 3 loads
    // CIRCUITO_RALLYCROSS_3 under the title "Rally Cross 4".
    VariablesGlobales::indice_circuito_rally_cross_actual = 3;
    StandIn("CIRCUITO_RALLYCROSS_3");
    Open(nombres::kEscenaPrecarga);
    EXPECT_EQ(TextOf("PanelTituloRC_Texto"), "Rally Cross 4");
    EXPECT_NE(Shown("PanelRC"), nullptr);
    EXPECT_EQ(Shown("PanelWC"), nullptr);
    EXPECT_EQ(Shown("PanelTituloWC"), nullptr);
    Click("BotonContinuar");
    host->Step();
    EXPECT_EQ(SceneName(), "CIRCUITO_RALLYCROSS_3");
}

struct MissingCase {
    rally::ModoJuego mode;
    int index;
};

class MissingRaceTest : public PreloadTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingRaceTest, LeavesContinueToPress) {
    VariablesGlobales::modo_juego = GetParam().mode;
    VariablesGlobales::indice_circuito_rally_cross_actual = GetParam().index;
    Open(nombres::kEscenaPrecarga);
    Click("BotonContinuar");
    host->Step();
    EXPECT_EQ(SceneName(), nombres::kEscenaPrecarga);
    EXPECT_NE(Shown("BotonContinuar"), nullptr);
    EXPECT_EQ(Shown("TextoCargandoCircuito"), nullptr);
}

// Circuits outside the eleven of the game.
void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << (c.mode == rally::ModoJuego::campeonato ? "campeonato" : "rally_cross") << "_"
         << c.index;
}

// With eleven circuits the valid indices are 0 to 10, so 11 is the first past the end and -1 the
// last before the start.
INSTANTIATE_TEST_SUITE_P(Carreras, MissingRaceTest,
                         ::testing::Values(MissingCase{rally::ModoJuego::rally_cross, 11},
                                           MissingCase{rally::ModoJuego::rally_cross, -1}),
                         rally_test::NombreImpreso());

}  // namespace
