#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/shell/Herramientas.h"
#include "game/state/Enumeraciones.h"
#include "game/state/VariablesGlobales.h"
#include "game/vehicle/EfectosCoche.h"
#include "tests/scenario/AutopilotSession.h"
#include "tests/support/NombreImpreso.h"

namespace {

// The first stage driven by the autopilot in one car of each category, in its category and
// without upgrades: each lands just above its category's winning time, so the computer drivers'
// times are within reach of a good run and a higher category is a faster one.
struct Prueba {
    int coche;
    rally::Categoria categoria;
};

class TiemposEtapaTest : public ::testing::TestWithParam<Prueba> {
  protected:
    void SetUp() override {
        rally::VariablesGlobales::coche_seleccionado = GetParam().coche;
        rally::VariablesGlobales::categoria_seleccionada = GetParam().categoria;
    }

    AutopilotSession session_;
    engine::Runtime& runtime_ = session_.runtime;
    engine::HeadlessHost& host_ = session_.host;
};

TEST_P(TiemposEtapaTest, TheAutopilotFinishesTheFirstStageJustAboveTheWinningTime) {
    const float ganador =
        rally::VariablesGlobales::GetTiempoPrimerPuestoEtapa(0, GetParam().categoria);
    runtime_.GetLoader().Load("RALLY_0_ETAPA_1_GRAN_BRETANA");
    host_.Step();
    engine::Scene& scene = runtime_.ActiveScene();
    auto* logica = scene.FindScript<rally::GameLogic>();
    auto* salida = scene.FindScript<rally::GestionarSalida>();
    ASSERT_NE(logica, nullptr);
    ASSERT_NE(salida, nullptr);
    host_.RunUntil([&] { return salida->salida_permitida; }, 15.0f);
    const float soltado = runtime_.GetClock().Time();
    // Ordinary fast driving is not drifting: the flag is up for a small share of the stage.
    const auto* efectos = scene.FindWithTag("Player")->GetComponent<rally::EfectosCoche>();
    int frames = 0;
    int derrapando = 0;
    ASSERT_TRUE(host_.RunUntil(
        [&] {
            ++frames;
            derrapando += efectos->derrapando ? 1 : 0;
            return logica->final_carrera;
        },
        300.0f));
    const float tiempo = runtime_.GetClock().Time() - soltado;
    const float parte_derrapando = static_cast<float>(derrapando) / static_cast<float>(frames);
    std::printf(
        "car %d in %s: %.1f s against a winning time of %.0f s (%+.1f %%), drifting %.1f %%\n",
        GetParam().coche, rally::TextoCategoria(GetParam().categoria), tiempo, ganador,
        100.0f * (tiempo / ganador - 1.0f), 100.0f * parte_derrapando);
    EXPECT_LT(parte_derrapando, 0.15f);
    EXPECT_GE(tiempo, ganador);
    EXPECT_LE(tiempo, 1.1f * ganador);
}

void PrintTo(const Prueba& c, std::ostream* out) {
    *out << rally::TextoCategoria(c.categoria) << "_coche_" << c.coche;
}

INSTANTIATE_TEST_SUITE_P(Categorias, TiemposEtapaTest,
                         ::testing::Values(Prueba{0, rally::Categoria::A3},
                                           Prueba{8, rally::Categoria::A2},
                                           Prueba{5, rally::Categoria::A1}),
                         rally_test::NombreImpreso());

}  // namespace
