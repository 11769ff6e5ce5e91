// A whole championship season in the entry category, driven by the autopilot stage by stage:
// each stage scene loads from the calendar as the preload screen's continue button loads it,
// the race hands over to the stage result, and the stage result scores it.
#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <string>

#include "game/ads/EscenaIntermediaIntersticial.h"
#include "tests/scenario/CalibrationRun.h"

namespace {

using rally::VariablesGlobales;

TEST(TemporadaCompletaTest, TheAutopilotDrivesAllTwentyFourStagesAndTheSeasonEnds) {
    calibration::CalibrationRun run(calibration::kEntryCar, rally::Categoria::A3);
    VariablesGlobales::modo_juego = rally::ModoJuego::campeonato;
    // Every place on a stage scores these points but the last three.
    constexpr int kPointsOfAStage = 25 + 18 + 15 + 10 + 8 + 6 + 4 + 2 + 1;
    for (int stage = 0; stage < VariablesGlobales::kNumeroEtapas; ++stage) {
        SCOPED_TRACE(VariablesGlobales::array_nombres_escenas[static_cast<size_t>(stage)]);
        ASSERT_EQ(VariablesGlobales::GetIndiceCircuitoActualMundial(), stage);
        const std::string scene(
            VariablesGlobales::array_nombres_escenas[static_cast<size_t>(stage)]);
        VariablesGlobales::GestionarCargaSiguienteCircuitoMundial();
        ASSERT_TRUE(run.Host().RunUntil([&] { return run.Scene().Name() == scene; }, 1.0f));
        const bool scored = run.Host().RunUntil(
            [&] {
                return run.Scene().Name() == rally::EscenaIntermediaIntersticial::kResultadoEtapa;
            },
            400.0f);
        ASSERT_TRUE(scored) << "the stage result never came";
        // Its first frame, in which it moves the season on.
        run.Host().Step();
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
    }
    EXPECT_EQ(VariablesGlobales::GetEstadoCampeonato(), VariablesGlobales::kCampeonatoCompletado);
    EXPECT_EQ(VariablesGlobales::GetIndiceCircuitoActualMundial(),
              VariablesGlobales::kNumeroEtapas - 1);
}

}  // namespace
