// A whole championship season in the entry category, played through the real menus with the
// mouse and driven by the autopilot: for every stage the main menu's championship button, car
// selection, the preload screen's continue button, the race, the hand-over and the stage result,
// whose back button leads to the main menu again.
#include <cstdio>
#include <string>

#include "MenuScenario.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Random.h"
#include "game/names/Nombres.h"

namespace {

using menu_scenario::MenuScenario;
namespace nombres = rally::nombres;
using rally::VariablesGlobales;

class TemporadaCompletaTest : public MenuScenario {};

TEST_F(TemporadaCompletaTest, TheAutopilotDrivesAllTwentyFourStagesAndTheSeasonEnds) {
    engine::Random::Seed(17);
    content::SetPilotoAutomatico(true);
    const auto piloto = content::ActivarPilotoAutomaticoEnCarreras(*runtime);
    VariablesGlobales::categorias_mostradas_inicio = true;
    Open(nombres::kEscenaMenuPrincipal);
    // Every place on a stage scores these points but the last three.
    constexpr int kPointsOfAStage = 25 + 18 + 15 + 10 + 8 + 6 + 4 + 2 + 1;
    for (int stage = 0; stage < VariablesGlobales::kNumeroEtapas; ++stage) {
        const std::string scene(
            VariablesGlobales::array_nombres_escenas[static_cast<size_t>(stage)]);
        SCOPED_TRACE(scene);
        Click("BotonCampeonato");
        ASSERT_TRUE(RunUntilScene(nombres::kEscenaSeleccionCoche));
        Click("BotonJugar");
        ASSERT_TRUE(RunUntilScene(nombres::kEscenaPrecarga));
        Click("BotonContinuar");
        ASSERT_TRUE(RunUntilScene(scene, 1.0f));
        ASSERT_TRUE(RunUntilScene(nombres::kEscenaResultadoEtapa, 400.0f))
            << "the stage result never came";
        // Its first frame, in which it moves the season on.
        Run(0.1f);
        std::printf(
            "%s: %.1f s, place %d\n",
            VariablesGlobales::array_nombres_cortos_etapas[static_cast<size_t>(stage)].data(),
            VariablesGlobales::tiempo_rally,
            VariablesGlobales::array_pilotos[0].GetPosicionEtapa() + 1);
        EXPECT_FALSE(VariablesGlobales::abandonar_carrera);
        int points = 0;
        for (int driver = 0; driver < VariablesGlobales::kNumeroPilotos; ++driver) {
            points += VariablesGlobales::GetPuntuacion(driver, stage);
        }
        EXPECT_EQ(points, kPointsOfAStage) << "the stage's points are stored";
        if (stage + 1 < VariablesGlobales::kNumeroEtapas) {
            // Once the credits have counted up, as a player waits for them.
            Run(4.0f);
            Click("BotonAtras");
            ASSERT_TRUE(RunUntilScene(nombres::kEscenaMenuPrincipal));
        }
    }
    EXPECT_EQ(VariablesGlobales::GetEstadoCampeonato(), VariablesGlobales::kCampeonatoCompletado);
    content::SetPilotoAutomatico(false);
}

}  // namespace
