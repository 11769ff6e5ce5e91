/*
 * Drives the player's car on a test track and checks steering, gears, effects and the start.
 * Inputs are held or released through PistaPrueba, frames of 0.02 s are run, and the controller's
 * fields and front wheel angle are read afterwards. input_giro follows the controls, but the wheel
 * angle can differ from it while the car straightens. Tests that need an exact speed clear
 * rigidbody_car before they write velocidad_rigidbody, so that no body supplies another speed.
 */
#include <gtest/gtest.h>

#include "PistaPrueba.h"
#include "engine/physics/WheelCollider.h"
#include "game/race/GestionarSalida.h"

namespace {

using coche_test::PistaPrueba;
using rally::TipoEstadoCoche;

float AnguloRueda(const PistaPrueba& pista) {
    return pista.control->rueda_delantera_izquierda->SteerAngle();
}

TEST(ControlCochePlayerTest, SteeringRampsAtTheSensitivityUpToFullLock) {
    PistaPrueba pista;
    pista.Frames(1);
    const float angulo = static_cast<float>(pista.parametros->angulo_giro);
    pista.Derecha(true);
    pista.Frames(10);
    // Ten frames are 0.2 s, and 1.5 a second makes 0.3. The thirty that follow would reach 1.2, so
    // the ramp stops at 1.
    EXPECT_NEAR(pista.control->input_giro, 1.5f * 0.2f, 1e-4f);
    EXPECT_NEAR(AnguloRueda(pista), 0.3f * angulo, 1e-3f);
    EXPECT_NEAR(pista.control->rueda_delantera_derecha->SteerAngle(), 0.3f * angulo, 1e-3f);
    pista.Frames(30);
    EXPECT_FLOAT_EQ(pista.control->input_giro, 1.0f);
    EXPECT_FLOAT_EQ(AnguloRueda(pista), angulo);
}

TEST(ControlCochePlayerTest, BothSidesHeldSteersLeftAndBothPedalsAccelerate) {
    PistaPrueba pista;
    pista.Derecha(true);
    pista.Izquierda(true);
    pista.Acelerar(true);
    pista.Frenar(true);
    pista.Frames(5);
    // Opposite inputs are ranked, not summed; a sum would leave both values at 0.
    EXPECT_LT(pista.control->input_giro, 0.0f);
    EXPECT_EQ(pista.control->input_motor, 1);
}

TEST(ControlCochePlayerTest, ChangingSideRestartsFromCentreButTheFirstPressIsNoChange) {
    PistaPrueba pista;
    pista.Izquierda(true);
    pista.Frames(1);
    EXPECT_FALSE(pista.control->cambio_direccion);
    EXPECT_NEAR(pista.control->input_giro, -0.03f, 1e-5f);
    pista.Frames(9);
    // Both changes fall before the same frame, so right replaces left with no idle frame between.
    // That frame drops the -0.3 built up so far, and the ramp starts one frame later.
    pista.Izquierda(false);
    pista.Derecha(true);
    pista.Frames(1);
    EXPECT_TRUE(pista.control->cambio_direccion);
    EXPECT_FLOAT_EQ(pista.control->input_giro, 0.0f);
    pista.Frames(1);
    EXPECT_NEAR(pista.control->input_giro, 0.03f, 1e-5f);
}

TEST(ControlCochePlayerTest, LettingGoGivesAShortCounterSteerPulse) {
    PistaPrueba pista;
    pista.Frames(1);
    pista.Derecha(true);
    pista.Frames(20);
    const float soltado = AnguloRueda(pista);
    ASSERT_GT(soltado, 0.0f);
    pista.Derecha(false);
    // The pulse comes from the wheel angle at release with its sign reversed, so a wider turn gets
    // a stronger correction. It holds for seven frames, 0.14 s, without fading.
    const float pulso = -soltado / pista.parametros->divisor_enderezar_direccion;
    for (int frame = 1; frame <= 7; ++frame) {
        pista.Frames(1);
        EXPECT_FLOAT_EQ(pista.control->input_giro, 0.0f);
        EXPECT_NEAR(AnguloRueda(pista), pulso, 1e-4f) << "frame " << frame;
    }
    pista.Frames(1);
    EXPECT_FLOAT_EQ(AnguloRueda(pista), 0.0f);
    EXPECT_FLOAT_EQ(pista.control->giro_actual, 0.0f);
}

TEST(ControlCochePlayerTest, PressingDuringThePulseTakesOverAtOnce) {
    PistaPrueba pista;
    pista.Frames(1);
    pista.Derecha(true);
    pista.Frames(20);
    pista.Derecha(false);
    pista.Frames(3);
    ASSERT_LT(AnguloRueda(pista), 0.0f);
    pista.Derecha(true);
    pista.Frames(1);
    EXPECT_GT(AnguloRueda(pista), 0.0f);
}

// Steering limit against speed, with the car's reduction speed v0: full lock up to v0 + 10 m/s,
// then 10 / (v - v0), never below 0.1.
TEST(ControlCochePlayerTest, SteeringLimitShrinksWithSpeed) {
    PistaPrueba pista;
    pista.control->rigidbody_car = nullptr;
    const float v0 = static_cast<float>(pista.parametros->velocidad_comienzo_reduccion_giro);
    struct Caso {
        float velocidad;
        float limite;
    };
    // At v0 + 100 the formula itself gives 0.1; at v0 + 250 it would give 0.04, so the floor
    // applies.
    for (const Caso& c :
         {Caso{0.0f, 1.0f}, Caso{v0 + 10.0f, 1.0f}, Caso{v0 + 20.0f, 0.5f}, Caso{v0 + 40.0f, 0.25f},
          Caso{v0 + 100.0f, 0.1f}, Caso{v0 + 250.0f, 0.1f}}) {
        pista.control->velocidad_rigidbody = c.velocidad;
        EXPECT_NEAR(pista.control->CalcularInputGiroMaximo(), c.limite, 1e-5f) << c.velocidad;
        EXPECT_NEAR(pista.control->giro_maximo, c.limite, 1e-5f);
    }
    pista.control->velocidad_rigidbody = v0 + 20.0f;
    pista.Izquierda(true);
    // Fifty frames would pass full lock, so the ramp has to stop at 10 / 20 = 0.5.
    pista.Frames(50);
    EXPECT_NEAR(pista.control->input_giro, -0.5f, 1e-5f);
}

TEST(ControlCochePlayerTest, GearFollowsRoadSpeedAtTheTableBoundaries) {
    PistaPrueba pista;
    pista.control->rigidbody_car = nullptr;
    struct Caso {
        float kmh;
        int marcha;
    };
    // The cases share one controller and run in order: the last drops from gear 5 to 0 in a single
    // Tick.
    for (const Caso& c : {Caso{0.0f, 0}, Caso{79.9f, 0}, Caso{80.0f, 1}, Caso{109.9f, 1},
                          Caso{110.0f, 2}, Caso{130.0f, 3}, Caso{150.0f, 4}, Caso{169.9f, 4},
                          Caso{170.0f, 5}, Caso{260.0f, 5}, Caso{60.0f, 0}}) {
        pista.control->velocidad_rigidbody = c.kmh / 3.6f;
        pista.control->Tick();
        EXPECT_EQ(pista.control->marcha_actual, c.marcha) << c.kmh;
    }
}

TEST(ControlCochePlayerTest, ReversingStaysInFirstAndFreezesTheGearAtHighSpeed) {
    PistaPrueba pista;
    pista.control->rigidbody_car = nullptr;
    pista.control->estado_coche = TipoEstadoCoche::marcha_atras;
    pista.control->velocidad_rigidbody = 50.0f / 3.6f;
    pista.control->Tick();
    EXPECT_EQ(pista.control->marcha_actual, 0);
    pista.control->velocidad_rigidbody = 95.0f / 3.6f;
    pista.control->Tick();
    EXPECT_EQ(pista.control->marcha_actual, 0);
    // Gear 2 is set by hand to tell a frozen gear from one forced to 0.
    pista.control->marcha_actual = 2;
    pista.control->Tick();
    EXPECT_EQ(pista.control->marcha_actual, 2);
}

TEST(ControlCochePlayerTest, AGearChangeLightsTheExhaustFlame) {
    PistaPrueba pista;
    pista.Frames(1);
    ASSERT_FALSE(pista.efectos->fuego_escape->ActiveSelf());
    pista.control->rigidbody_car = nullptr;
    pista.control->velocidad_rigidbody = 85.0f / 3.6f;
    pista.Frames(1);
    EXPECT_EQ(pista.control->marcha_actual, 1);
    EXPECT_TRUE(pista.efectos->fuego_escape->ActiveSelf());
}

TEST(ControlCochePlayerTest, TiltInputIsTwiceTheSignedSquare) {
    struct Caso {
        float lectura;
        float entrada;
    };
    for (const Caso& c : {Caso{0.0f, 0.0f}, Caso{0.5f, 0.5f}, Caso{-0.5f, -0.5f},
                          Caso{0.25f, 0.125f}, Caso{-1.0f, -2.0f}}) {
        EXPECT_FLOAT_EQ(rally::ControlCochePlayer::EntradaAcelerometro(c.lectura), c.entrada);
    }
}

TEST(ControlCochePlayerTest, TiltSchemeSteersFromTheSensorWithinTheLimit) {
    PistaPrueba pista("Asfalto", 0, 2);
    engine::Input::SetAccelerometerPresent(true);
    struct Caso {
        float lectura;
        float giro;
    };
    // 0.3 becomes 2 × 0.09 = 0.18 and the input is 1.5 times that, 0.27; 0.9 would give 2.43 and
    // is cut to 1. One frame is enough, with no ramp and no stop at the centre.
    for (const Caso& c :
         {Caso{0.0f, 0.0f}, Caso{0.3f, 0.27f}, Caso{-0.3f, -0.27f}, Caso{0.9f, 1.0f}}) {
        engine::Input::InjectAcceleration(engine::Vec3(c.lectura, -1.0f, 0.0f));
        pista.Frames(1);
        EXPECT_NEAR(pista.control->input_giro, c.giro, 1e-4f) << c.lectura;
    }
    pista.Acelerar(true);
    pista.Frames(1);
    EXPECT_EQ(pista.control->input_motor, 1);
    pista.Acelerar(false);
    pista.Frames(1);
    EXPECT_EQ(pista.control->input_motor, 0);
}

TEST(ControlCochePlayerTest, TheCarWaitsForTheStartAndThenDrives) {
    PistaPrueba pista;
    rally::GestionarSalida salida;
    pista.control->script_gestionar_salida = &salida;
    pista.Acelerar(true);
    pista.Segundos(2.0f);
    EXPECT_LT(pista.Velocidad(), 0.1f);
    EXPECT_FLOAT_EQ(pista.control->empuje, 0.0f);
    // The accelerator is still held from before the start, so the car must set off without a new
    // press.
    salida.salida_permitida = true;
    pista.Segundos(2.0f);
    EXPECT_GT(pista.Velocidad(), 5.0f);
    EXPECT_EQ(pista.control->estado_coche, TipoEstadoCoche::acelerando);
    // salida is declared after pista and so destroyed first; clearing the pointer keeps the
    // controller from holding a dead object.
    pista.control->script_gestionar_salida = nullptr;
}

}  // namespace
