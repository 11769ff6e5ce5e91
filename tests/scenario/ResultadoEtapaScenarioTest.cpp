/*
 * Follows a rally championship through its result screens in two ways. The first test drives the
 * opening stage from the main menu and checks points, credits and texts. The second writes a
 * season that is one stage short of its end straight into the static VariablesGlobales, opens the
 * stage result, and goes on through the summary and the standings to the menu, where the season
 * starts again. In both, each click needs the scene that the step before it opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "ResultadosScenario.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/FormatoDinero.h"
#include "game/names/Nombres.h"
#include "game/results/EscenaResultadoEtapaMundialRally.h"
#include "game/results/LogicaListadoClasificacionMundialRally.h"
#include "game/state/VariablesGlobalesEstadisticas.h"
#include "game/ui_effects/EfectoNumerosProgresivos.h"
#include "tests/game/results/PuntosDePrueba.h"

namespace {

namespace nombres = rally::nombres;
using VG = rally::VariablesGlobales;

class ResultadoEtapaScenarioTest : public menu_scenario::ResultadosScenario {};

TEST_F(ResultadoEtapaScenarioTest, AStageDrivenToTheFinishIsScoredPaidAndLeadsBackToTheMenu) {
    VG::categorias_mostradas_inicio = true;
    Open(nombres::kEscenaMenuPrincipal);
    ASSERT_TRUE(ClickAndWait("BotonCampeonato", nombres::kEscenaSeleccionCoche));
    ASSERT_TRUE(ClickAndWait("BotonJugar", nombres::kEscenaPrecarga));
    ASSERT_TRUE(ClickAndWait("BotonContinuar", std::string(VG::array_nombres_escenas[0])));
    ASSERT_TRUE(RunUntilScene("ESCENA_INTERMEDIA_INTERSTICIAL", 400.0f));
    ASSERT_TRUE(RunUntilScene(nombres::kEscenaResultadoEtapa, 5.0f));
    const auto* result = Active().FindScript<rally::EscenaResultadoEtapaMundialRally>();
    ASSERT_NE(result, nullptr);

    // All twelve drivers scored on the stage, the points of the places handed out once each.
    std::vector<int> puntos;
    for (int d = 0; d < VG::kNumeroPilotos; ++d) {
        puntos.push_back(VG::GetPuntuacion(d, 0));
    }
    // Sorting through reverse iterators puts the highest first, so the check holds whoever won:
    // nine places score and the other three drivers get 0. Points given twice would show up as a
    // repeated value.
    std::sort(puntos.rbegin(), puntos.rend());
    EXPECT_EQ(puntos, (std::vector<int>{25, 18, 15, 10, 8, 6, 4, 2, 1, 0, 0, 0}));
    // Places count from 0 here and from 1 on screen, so 0 is shown as 1º.
    const int puesto = VG::array_pilotos[0].GetPosicionEtapa();
    EXPECT_EQ(result->valor_posicion_grande->GetText(), std::to_string(puesto + 1) + "º");
    EXPECT_NE(result->valor_tiempo_etapa_mundial->GetText(), "--:--,--");
    for (int r = 0; r < VG::kNumeroPilotos; ++r) {
        EXPECT_FALSE(result->array_textos_nombres[r]->GetText().empty()) << r;
        EXPECT_NE(result->array_textos_tiempos[r]->GetText(), "--:--,--") << r;
    }
    // The season moved on, and the credits are paid and counted up on screen.
    EXPECT_EQ(VG::GetIndiceCircuitoActualMundial(), 1);
    EXPECT_GT(result->experiencia_conseguida_posicion, 0);
    EXPECT_EQ(VG::GetCreditos(), result->experiencia_total_conseguida);
    // Has to be read before frames are run below: the credits are already paid, but the label
    // still stands at 0 and counts up from there.
    EXPECT_EQ(result->valor_experiencia_total_conseguida->GetText(), "0");
    ASSERT_TRUE(host->RunUntil(
        [&] { return result->script_efecto_numeros_progresivos->Terminado(); }, 5.0f));
    EXPECT_EQ(result->valor_experiencia_conseguida_posicion->GetText(),
              rally::FormatoDinero::Formatear(result->experiencia_conseguida_posicion));
    EXPECT_EQ(result->valor_experiencia_conseguida_drift->GetText(),
              rally::FormatoDinero::Formatear(result->experiencia_conseguida_drift));
    EXPECT_EQ(result->valor_experiencia_total_conseguida->GetText(),
              rally::FormatoDinero::Formatear(result->experiencia_total_conseguida));
    // The button is in the scene but switched off, so it is looked up among inactive objects too.
    // The summary is offered after the last stage, as the next test shows.
    EXPECT_FALSE(Active().FindIncludingInactive("BotonResumenCampeonato")->ActiveSelf());

    EXPECT_TRUE(ClickAndWait("BotonAtras", nombres::kEscenaMenuPrincipal));
}

// The last stage of a season, set up without driving the 23 before it: the player's earlier
// points and a rival's decide the season.
struct CasoTemporada {
    const char* nombre;
    int puntos_player;  // before the last stage, where the player wins (25)
    int puntos_rival;   // driver 4, who scores nothing on the last stage
    // Whether the season counts as won: it decides the trophy in the summary and, later, whether
    // category A2 is open in the menu.
    bool trofeo;
    const char* puesto;
    int fila_player;  // in the standings
};

class FinTemporadaScenarioTest : public menu_scenario::ResultadosScenario,
                                 public ::testing::WithParamInterface<CasoTemporada> {};

TEST_P(FinTemporadaScenarioTest, TheLastResultLeadsThroughTheSummaryAndTheStandingsToTheMenu) {
    const CasoTemporada& c = GetParam();
    // Stages count from 0, so 23 is the last of 24.
    VG::SetIndiceCircuitoActualMundial(23);
    resultados_prueba::RepartirPuntos(0, c.puntos_player);
    resultados_prueba::RepartirPuntos(4, c.puntos_rival);
    // The player's 90 s beats every rival: driver 1 gets 101 s, driver 11 gets 111 s, and driver 4
    // comes twelfth with 130 s, a place without points.
    VG::tiempo_rally = 90.0f;
    for (int d = 1; d < VG::kNumeroPilotos; ++d) {
        // Driver 4 last, the others in index order behind the player.
        VG::array_pilotos[d].SetTiempoEtapa(d == 4 ? 130.0f : 100.0f + static_cast<float>(d));
    }
    Open(nombres::kEscenaResultadoEtapa);
    EXPECT_FALSE(Active().FindIncludingInactive("BotonAtras")->ActiveSelf());
    // A finished season is marked by state 2, while the stage index stays at 23 and does not run
    // past the last stage. Both go back to 0 once the main menu opens.
    EXPECT_EQ(VG::GetEstadoCampeonato(), 2);
    EXPECT_EQ(VG::GetIndiceCircuitoActualMundial(), 23);

    ASSERT_TRUE(ClickAndWait("BotonResumenCampeonato", nombres::kEscenaCampeonatoFinalizado));
    EXPECT_EQ(Active().Find("Trofeo") != nullptr, c.trofeo);
    const auto* puesto = Active().Find("PosicionFinal")->GetComponent<engine::Text>();
    EXPECT_EQ(puesto->GetText(), c.puesto);

    ASSERT_TRUE(ClickAndWait("BotonAtras", nombres::kEscenaClasificacion));
    const auto* tabla = Active().FindScript<rally::LogicaListadoClasificacionMundialRally>();
    ASSERT_NE(tabla, nullptr);
    // Gathers each row in the player's colour instead of looking only at the expected one, so a
    // second coloured row fails as well.
    std::vector<int> tenidas;
    for (size_t r = 0; r < tabla->array_filas.size(); ++r) {
        if (tabla->array_filas[r]->GetColor() == tabla->color_casilla_player) {
            tenidas.push_back(static_cast<int>(r));
        }
    }
    EXPECT_EQ(tenidas, std::vector<int>{c.fila_player});
    EXPECT_EQ(tabla->matriz_textos_filas[c.fila_player][0]->GetText(), "-----");
    // With the player second, the top row must be driver 4's, since nobody else has the points for
    // it.
    if (c.fila_player == 1) {
        EXPECT_EQ(tabla->matriz_textos_filas[0][0]->GetText(), "Michael");
    }
    // The main menu starts a new season; a won season opens the next category.
    ASSERT_TRUE(ClickAndWait("BotonAtras", nombres::kEscenaMenuPrincipal));
    EXPECT_EQ(VG::GetEstadoCampeonato(), 0);
    EXPECT_EQ(VG::GetIndiceCircuitoActualMundial(), 0);
    EXPECT_EQ(VG::GetPuntuacion(0, 0), 0);
    EXPECT_EQ(Object("BotonCategoriaA2").GetComponent<engine::Button>()->Interactable(), c.trofeo);
    EXPECT_EQ(Shown("BotonCategoriaA2_Bloqueo") == nullptr, c.trofeo);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the type's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoTemporada& c, std::ostream* out) {
    *out << c.nombre;
}

// With the 25 points of the last stage the player ends on 225 against 150, 150 against 150, and
// 125 against 300.
INSTANTIATE_TEST_SUITE_P(
    Casos, FinTemporadaScenarioTest,
    ::testing::Values(CasoTemporada{"won", 200, 150, true, "1º", 0},
                      // Level on points: won with the trophy, yet second in the table.
                      CasoTemporada{"tied", 125, 150, true, "2º", 1},
                      CasoTemporada{"lost", 100, 300, false, "2º", 1}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
