// Which centre-line point a car is at: found over the whole line first, then followed within its
// window, round the end of a closed line and not of an open one.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/track/SeguimientoLinea.h"

namespace {

using rally::SeguimientoLinea;

// Ten points 10 m apart along x.
std::vector<engine::Vec3> Linea() {
    std::vector<engine::Vec3> linea;
    for (int i = 0; i < 10; ++i) {
        linea.push_back({10.0f * static_cast<float>(i), 0.0f, 0.0f});
    }
    return linea;
}

TEST(SeguimientoLineaTest, TheFirstLookIsOverTheWholeLineThenWithinTheWindow) {
    SeguimientoLinea seguimiento;
    EXPECT_EQ(seguimiento.Seguir(Linea(), {71.0f, 5.0f, 3.0f}, 1), 7);
    EXPECT_FLOAT_EQ(seguimiento.Distancia(), std::hypot(1.0f, 3.0f)) << "measured in plan, height left out";
    EXPECT_EQ(seguimiento.Seguir(Linea(), {0.0f, 0.0f, 0.0f}, 2), 5)
        << "a jump far back is followed two points at a time";
}

TEST(SeguimientoLineaTest, TheWindowWrapsRoundAClosedLineOnly) {
    SeguimientoLinea abierta(0);
    EXPECT_EQ(abierta.Seguir(Linea(), {90.0f, 0.0f, 0.0f}, 2), 2);
    SeguimientoLinea cerrada(0);
    EXPECT_EQ(cerrada.Seguir(Linea(), {90.0f, 0.0f, 0.0f}, 2, true), 9);
}

}  // namespace
