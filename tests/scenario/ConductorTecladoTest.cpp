// A player on the keyboard: left, right or nothing, accelerator or brake, ten decisions a
// second from the road ahead. In the entry car of A3 they finish the first stage within 15 % of
// its winning time and a gravel and a snow stage within 30 %, never stuck off the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/scenario/ConductorTeclado.h"

namespace {

struct Etapa {
    std::string escena;
    float hasta;  // the time allowed, as a share of the winning time
};

void PrintTo(const Etapa& etapa, std::ostream* out) {
    *out << etapa.escena;
}

class ConductorTecladoTest : public ::testing::TestWithParam<Etapa> {};

TEST_P(ConductorTecladoTest, FinishesNearTheWinningTimeWithTheKeys) {
    const auto& nombres = rally::VariablesGlobales::array_nombres_escenas;
    const auto indice =
        std::find(nombres.begin(), nombres.end(), GetParam().escena) - nombres.begin();
    ASSERT_LT(indice, static_cast<long>(nombres.size()));
    const float ganador = rally::VariablesGlobales::GetTiempoPrimerPuestoEtapa(
        static_cast<int>(indice), rally::Categoria::A3);
    const conductor_teclado::Vuelta v =
        conductor_teclado::ConducirConTeclado(0, rally::Categoria::A3, GetParam().escena);
    ASSERT_TRUE(v.terminada) << "the keyboard driver never reached the finish";
    EXPECT_LE(v.tiempo, GetParam().hasta * ganador) << "winning time " << ganador << " s";
    EXPECT_LT(v.parado_mas_largo, 3.0f) << "stood still off the road";
}

INSTANTIATE_TEST_SUITE_P(Etapas, ConductorTecladoTest,
                         ::testing::Values(Etapa{"RALLY_0_ETAPA_1_GRAN_BRETANA", 1.15f},
                                           Etapa{"RALLY_2_ETAPA_1_MEXICO", 1.3f},
                                           Etapa{"RALLY_7_ETAPA_1_SUECIA", 1.3f}),
                         [](const auto& info) { return info.param.escena; });

}  // namespace
