#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PistaPrueba.h"
#include "engine/physics/WheelCollider.h"
#include "game/race/GameLogic.h"
#include "game/state/VariablesGlobalesCoches.h"

namespace {

using coche_test::PistaPrueba;
using rally::TipoEstadoCoche;

// Flat asphalt, full throttle, no upgrades: each category's cars in their own category.
struct CasoPunta {
    int coche;
    float minima_kmh;
    float maxima_kmh;
};

class VelocidadPuntaTest : public ::testing::TestWithParam<CasoPunta> {};

TEST_P(VelocidadPuntaTest, TopSpeedAndStandingStartAreThoseOfTheCategory) {
    const CasoPunta& c = GetParam();
    PistaPrueba pista("Asfalto", c.coche);
    pista.Segundos(1.0f);
    pista.Acelerar(true);
    float cero_a_cien = -1.0f;
    float punta = 0.0f;
    for (int frame = 1; frame <= 50 * 80; ++frame) {
        pista.Frames(1);
        if (cero_a_cien < 0.0f && pista.Kmh() >= 100.0f) {
            cero_a_cien = static_cast<float>(frame) * 0.02f;
        }
        punta = std::max(punta, pista.Kmh());
    }
    EXPECT_GE(cero_a_cien, 5.0f);
    EXPECT_LE(cero_a_cien, 8.0f);
    EXPECT_GE(punta, c.minima_kmh);
    EXPECT_LE(punta, c.maxima_kmh);
    EXPECT_EQ(pista.control->marcha_actual, 5);
    // Straight on flat ground: still upright and on its wheels.
    EXPECT_GT(pista.coche->Up().y, 0.99f);
    EXPECT_TRUE(pista.efectos->sobre_suelo);
}

INSTANTIATE_TEST_SUITE_P(
    Categorias, VelocidadPuntaTest,
    ::testing::Values(CasoPunta{0, 165.0f, 185.0f}, CasoPunta{4, 165.0f, 185.0f},
                      CasoPunta{9, 185.0f, 205.0f}, CasoPunta{13, 185.0f, 205.0f},
                      CasoPunta{5, 200.0f, 220.0f}, CasoPunta{16, 200.0f, 220.0f}));

TEST(ConduccionCocheTest, StandsStillWithoutThrottleAndReversesOnTheBrakeFromRest) {
    PistaPrueba pista;
    pista.Segundos(2.0f);
    EXPECT_LT(pista.Velocidad(), 0.1f);
    EXPECT_TRUE(pista.efectos->sobre_suelo);
    pista.Frenar(true);
    pista.Segundos(3.0f);
    EXPECT_EQ(pista.control->estado_coche, TipoEstadoCoche::marcha_atras);
    EXPECT_LT(pista.coche->Position().z, -3.0f);
    EXPECT_EQ(pista.control->marcha_actual, 0);
}

TEST(ConduccionCocheTest, FullLockAtSpeedOnFlatGroundNeverRollsTheCar) {
    for (engine::Key lado : {engine::Key::Left, engine::Key::Right}) {
        PistaPrueba pista("Asfalto", 5);
        pista.Segundos(0.5f);
        pista.Acelerar(true);
        pista.Segundos(12.0f);
        pista.Pulsar(lado, true);
        float menor_up = 1.0f;
        for (int frame = 0; frame < 50 * 8; ++frame) {
            pista.Frames(1);
            menor_up = std::min(menor_up, pista.coche->Up().y);
        }
        EXPECT_GT(menor_up, 0.8f);
    }
}

TEST(ConduccionCocheTest, SwervingLeftAndRightAtTopSpeedNeverRollsTheCar) {
    for (int coche : {0, 9, 15}) {
        PistaPrueba pista("Asfalto", coche);
        pista.Acelerar(true);
        pista.Segundos(30.0f);
        float menor_up = 1.0f;
        for (int vaiven = 0; vaiven < 16; ++vaiven) {
            const bool derecha = vaiven % 2 == 0;
            pista.Derecha(derecha);
            pista.Izquierda(!derecha);
            for (int frame = 0; frame < 30; ++frame) {
                pista.Frames(1);
                menor_up = std::min(menor_up, pista.coche->Up().y);
            }
        }
        EXPECT_GT(menor_up, 0.8f) << coche;
    }
}

// Braking while rolling forwards on all four wheels: -1000 torque and half the brake setting
// as drag.
class FrenadaTest : public ::testing::TestWithParam<float> {};

TEST_P(FrenadaTest, BrakingDragIsHalfTheBrakeSetting) {
    PistaPrueba pista;
    pista.parametros->SetInputFrenos(GetParam());
    pista.Acelerar(true);
    pista.Segundos(4.0f);
    pista.Acelerar(false);
    pista.Frenar(true);
    pista.Frames(2);
    EXPECT_EQ(pista.control->estado_coche, TipoEstadoCoche::frenando);
    EXPECT_FLOAT_EQ(pista.control->empuje, -1000.0f);
    EXPECT_FLOAT_EQ(pista.body->Drag(), GetParam() * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(AjustesFrenos, FrenadaTest, ::testing::Values(2.0f, 2.5f, 3.0f));

TEST(ConduccionCocheTest, BrakingWithAWheelInTheAirUsesTheSpeedDrag) {
    PistaPrueba pista;
    pista.Acelerar(true);
    pista.Segundos(4.0f);
    pista.Acelerar(false);
    pista.Frenar(true);
    pista.Frames(2);
    pista.efectos->sobre_suelo = false;
    pista.control->Tick();
    const float esperado = std::max(pista.Velocidad() / pista.control->divisor_drag,
                                    rally::VariablesGlobalesCoches::minimo_drag_coches);
    EXPECT_FLOAT_EQ(pista.body->Drag(), esperado);
}

TEST(ConduccionCocheTest, CoastingDragIsSpeedOverAHundredAndNeverBelowTheMinimum) {
    PistaPrueba pista("Asfalto", 5);
    pista.Acelerar(true);
    pista.Segundos(10.0f);
    pista.Acelerar(false);
    pista.Frames(1);
    ASSERT_GT(pista.Velocidad(), 15.0f);
    EXPECT_NEAR(pista.body->Drag(), pista.Velocidad() / 100.0f, 1e-3f);
    pista.Segundos(15.0f);
    ASSERT_LT(pista.Velocidad(), 15.0f);
    EXPECT_FLOAT_EQ(pista.body->Drag(), 0.15f);
}

TEST(ConduccionCocheTest, AfterTheFinishTheDragIsTwoWhateverThePedals) {
    PistaPrueba pista;
    rally::GameLogic logica;
    pista.control->script_gamelogic = &logica;
    logica.final_carrera = true;
    pista.Acelerar(true);
    pista.Frames(5);
    EXPECT_FLOAT_EQ(pista.body->Drag(), 2.0f);
    pista.control->script_gamelogic = nullptr;
}

}  // namespace
