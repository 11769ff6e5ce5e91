/*
 * Drives cars on a flat test track and checks how they behave: acceleration, top speed, gear
 * shifts, turning, staying upright, braking and drag. Each test builds a PistaPrueba, injects
 * pedal or steering input, advances it by frames or seconds and then reads the car's body,
 * controller and effects. One frame is 0.02 s, so 50 frames make a second. Most limits are bands
 * rather than exact values, because the results come out of the physics simulation; the drag tests
 * mostly compare exact values. Arrancar does the straight-line run shared by the catalogue and
 * gear tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "PistaPrueba.h"
#include "engine/physics/WheelCollider.h"
#include "game/race/GameLogic.h"
#include "game/state/Enumeraciones.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "game/vehicle/RPM.h"
#include "tests/support/NombreImpreso.h"

namespace {

using coche_test::PistaPrueba;
using rally::TipoEstadoCoche;

// Flat asphalt, full throttle, no upgrades, every car in its own category: what a player
// notices of the catalogue in a straight line.
struct Arrancada {
    int coche;
    float potencia_por_kilo;
    // Seconds from pressing the accelerator to 100 km/h. It stays at -1 if the car never gets
    // there, which then fails the 3.5 s lower limit.
    float cero_a_cien;
    float punta_kmh;
};

// Runs one car at full throttle for a minute and returns its figures. If a vector is given, it
// receives two engine speeds for each new highest gear: the one from the frame before the shift
// and the one just after it.
Arrancada Arrancar(int coche, std::vector<float>* rpm_en_cambios = nullptr) {
    const rally::Coche& catalogo = rally::VariablesGlobalesCoches::array_coches[coche];
    PistaPrueba pista("Asfalto", coche);
    // The drag divisor follows the selected category and not the car, so without this line the car
    // would run with the drag of whatever category was selected before.
    rally::VariablesGlobales::categoria_seleccionada = catalogo.GetCategoria();
    const auto* rpm = pista.coche->GetComponent<rally::RPM>();
    // Lets the car settle on its wheels before the throttle goes down. This time is not part of
    // the 0 to 100 figure.
    pista.Segundos(0.5f);
    pista.Acelerar(true);
    Arrancada a{coche,
                static_cast<float>(catalogo.GetPotencia()) / static_cast<float>(catalogo.GetPeso()),
                -1.0f, 0.0f};
    int marcha = pista.control->marcha_actual;
    float rpm_antes = rpm->GetRpm();
    // 3,000 frames of 0.02 s are 60 seconds, and top speed is the highest value seen in that time.
    for (int frame = 1; frame <= 50 * 60; ++frame) {
        pista.Frames(1);
        if (a.cero_a_cien < 0.0f && pista.Kmh() >= 100.0f) {
            // Only the first frame at 100 km/h or more is recorded, because the field is no longer
            // negative afterwards. Frame 250, for example, gives 5.00 s.
            a.cero_a_cien = static_cast<float>(frame) * 0.02f;
        }
        a.punta_kmh = std::max(a.punta_kmh, pista.Kmh());
        // The first time into each higher gear (the gear follows speed alone, so it may flick
        // back for a frame at a shift point).
        if (rpm_en_cambios != nullptr && pista.control->marcha_actual > marcha) {
            rpm_en_cambios->push_back(rpm_antes);
            rpm_en_cambios->push_back(rpm->GetRpm());
            marcha = pista.control->marcha_actual;
        }
        // Must stay after the shift check, which needs the engine speed of the previous frame.
        rpm_antes = rpm->GetRpm();
    }
    EXPECT_EQ(pista.control->marcha_actual, 5) << coche;
    // Straight on flat ground: still upright and on its wheels.
    EXPECT_GT(pista.coche->Up().y, 0.99f) << coche;
    EXPECT_TRUE(pista.efectos->sobre_suelo) << coche;
    return a;
}

TEST(ConduccionCocheTest, TheEighteenCarsPullByTheirPriceAndTopOutByCategory) {
    struct Punta {
        rally::Categoria categoria;
        float minima_kmh;
        float maxima_kmh;
    };
    // The bands touch at 185 km/h and overlap between 200 and 205 km/h, so only the band of the
    // car's own category is applied.
    const std::array<Punta, 3> puntas = {{{rally::Categoria::A3, 165.0f, 185.0f},
                                          {rally::Categoria::A2, 185.0f, 205.0f},
                                          {rally::Categoria::A1, 200.0f, 220.0f}}};
    std::vector<Arrancada> tabla;
    std::printf("car  cat  CV/kg   0-100 km/h  top km/h\n");
    for (int coche = 0; coche < rally::VariablesGlobalesCoches::kNumeroCoches; ++coche) {
        const Arrancada a = Arrancar(coche);
        const rally::Categoria categoria =
            rally::VariablesGlobalesCoches::array_coches[coche].GetCategoria();
        std::printf("%3d  %s   %.3f   %5.2f s     %5.1f\n", coche, rally::TextoCategoria(categoria),
                    a.potencia_por_kilo, a.cero_a_cien, a.punta_kmh);
        for (const Punta& p : puntas) {
            if (p.categoria == categoria) {
                EXPECT_GE(a.punta_kmh, p.minima_kmh) << coche;
                EXPECT_LE(a.punta_kmh, p.maxima_kmh) << coche;
            }
        }
        EXPECT_GE(a.cero_a_cien, 3.5f) << coche;
        EXPECT_LE(a.cero_a_cien, 8.0f) << coche;
        // Cars are pushed in index order, so tabla[n] is car n. The named pairs at the end rely on
        // this.
        tabla.push_back(a);
    }
    // Within a category the dearer car is the quicker one off the line, and a player feels it:
    // the dearest is at least 0.6 s quicker to 100 km/h than the cheapest.
    for (const Arrancada& a : tabla) {
        for (const Arrancada& b : tabla) {
            using rally::VariablesGlobalesCoches;
            // Skips pairs from different categories and pairs where a is not strictly dearer than
            // b. That leaves each valid pair once, with the dearer car as a, and also drops the
            // comparison of a car with itself.
            if (VariablesGlobalesCoches::array_coches[a.coche].GetCategoria() !=
                    VariablesGlobalesCoches::array_coches[b.coche].GetCategoria() ||
                VariablesGlobalesCoches::GetCosteDesbloqueoCoche(a.coche) <=
                    VariablesGlobalesCoches::GetCosteDesbloqueoCoche(b.coche)) {
                continue;
            }
            EXPECT_LT(a.cero_a_cien, b.cero_a_cien) << a.coche << " against " << b.coche;
        }
    }
    // The cheapest and the dearest car of each category: A3 at 0 and 85,000, A2 at 233,000 and
    // 470,000, A1 at 450,000 and 910,000.
    for (const auto& [barato, caro] : {std::pair{0, 2}, std::pair{13, 17}, std::pair{5, 16}}) {
        EXPECT_GE(tabla[barato].cero_a_cien - tabla[caro].cero_a_cien, 0.6f)
            << barato << " against " << caro;
    }
}

TEST(ConduccionCocheTest, EveryUpshiftDropsTheEngineSpeedBelowTheLimiter) {
    // One car from each category: A3, A2 and A1 in that order.
    for (int coche : {0, 8, 5}) {
        std::vector<float> cambios;
        Arrancar(coche, &cambios);
        // Going from gear 0 to gear 5 takes five upshifts with two readings each. A skipped gear
        // would leave fewer than ten values and stop the test before the pairs are read.
        ASSERT_EQ(cambios.size(), 10u) << coche;
        for (size_t i = 0; i < cambios.size(); i += 2) {
            EXPECT_LT(cambios[i], 8000.0f) << coche << ": before shift " << i / 2;
            // The speed must fall by more than 2 percent: from 7,000 before the shift to under
            // 6,860 after it.
            EXPECT_LT(cambios[i + 1], 0.98f * cambios[i]) << coche << ": shift " << i / 2;
        }
    }
}

// A step of steering at speed on flat asphalt, held into a steady turn at the limit, then the
// accelerator let go: the car turns in at once, lifting off rotates it further, and the body
// stays flat on its wheels throughout.
TEST(ConduccionCocheTest, StepSteerTurnsInAndLiftingOffRotatesTheCarWithoutRollingIt) {
    for (int coche : {0, 8, 5}) {
        PistaPrueba pista("Asfalto", coche, 2);
        engine::Input::SetAccelerometerPresent(true);
        // With no sideways part in the reading the car runs straight for the eight seconds. The
        // later reading, with x at 0.3, is the step of steering.
        engine::Input::InjectAcceleration(engine::Vec3(0.0f, -1.0f, 0.0f));
        pista.Acelerar(true);
        pista.Segundos(8.0f);
        engine::Input::InjectAcceleration(engine::Vec3(0.3f, -1.0f, 0.0f));
        float inclinacion = 0.0f;
        // Advances one frame, keeps the largest lean so far and returns the yaw rate. Right() is a
        // direction of length one, so its y component is the sine of the roll angle; that is why
        // the limit below is the sine of 6 degrees.
        auto Giro = [&] {
            pista.Frames(1);
            inclinacion = std::max(inclinacion, std::abs(pista.coche->Right().y));
            return pista.body->AngularVelocity().y;
        };
        float giro_inicial = 0.0f;
        // Only the last reading of each loop is kept: the yaw rate 0.5 s after the step, then the
        // one 1.5 s later, which serves as the steady value.
        for (int frame = 0; frame < 25; ++frame) {
            giro_inicial = Giro();
        }
        float giro_estable = 0.0f;
        for (int frame = 0; frame < 75; ++frame) {
            giro_estable = Giro();
        }
        pista.Acelerar(false);
        float giro_soltando = 0.0f;
        for (int frame = 0; frame < 40; ++frame) {
            // Takes the peak over 0.8 s instead of the last value, since the extra rotation after
            // lifting off may already have died down by the end.
            giro_soltando = std::max(giro_soltando, Giro());
        }
        std::printf(
            "car %d: yaw rate %.2f after 0.5 s, %.2f steady, %.2f lifting off; roll %.1f deg\n",
            coche, giro_inicial, giro_estable, giro_soltando,
            std::asin(inclinacion) * engine::math::kRadToDeg);
        // Turning right is a positive yaw rate about world up (y), in radians per second.
        EXPECT_GT(giro_inicial, 0.6f * giro_estable) << coche << ": turns in within half a second";
        EXPECT_GT(giro_estable, 0.15f) << coche;
        // With a steady rate of 0.40, lifting off must bring it above 0.52.
        EXPECT_GT(giro_soltando, 1.3f * giro_estable) << coche << ": lifting off rotates it";
        EXPECT_LT(inclinacion, std::sin(6.0f * engine::math::kDegToRad)) << coche;
        EXPECT_GT(pista.coche->Up().y, 0.99f) << coche;
    }
}

TEST(ConduccionCocheTest, StandsStillWithoutThrottleAndReversesOnTheBrakeFromRest) {
    PistaPrueba pista;
    pista.Segundos(2.0f);
    EXPECT_LT(pista.Velocidad(), 0.1f);
    EXPECT_TRUE(pista.efectos->sobre_suelo);
    // The same pedal brakes a rolling car and reverses one at rest. The two seconds without input
    // above make sure the car is at rest, and moving backwards shows as a falling z.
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
        // The y component of the up direction is the cosine of the tilt, so staying above 0.8
        // means the car never leaned more than about 37 degrees. The lowest value is kept so that
        // a car that tips and recovers is still caught.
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
            // Each of the sixteen swerves lasts 30 frames, or 0.6 s. Both buttons are set every
            // time, so one side is let go as the other is pressed.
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
    // Long enough for the pedal to take effect and short enough that the car is still rolling
    // forwards. Held until the car stopped, the same pedal would select reverse.
    pista.Frames(2);
    EXPECT_EQ(pista.control->estado_coche, TipoEstadoCoche::frenando);
    EXPECT_FLOAT_EQ(pista.control->empuje, -1000.0f);
    // A setting of 3.0 must give a drag of 1.5.
    EXPECT_FLOAT_EQ(pista.body->Drag(), GetParam() * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(AjustesFrenos, FrenadaTest, ::testing::Values(2.0f, 2.5f, 3.0f),
                         rally_test::NombreImpreso());

TEST(ConduccionCocheTest, BrakingWithAWheelInTheAirUsesTheSpeedDrag) {
    PistaPrueba pista;
    pista.Acelerar(true);
    pista.Segundos(4.0f);
    pista.Acelerar(false);
    pista.Frenar(true);
    pista.Frames(2);
    // On this flat track the wheels stay down, so the flag is cleared by hand. Tick is then called
    // directly, because a whole frame would let other components run and set the flag again.
    pista.efectos->sobre_suelo = false;
    pista.control->Tick();
    // The drag expected here is speed over the category's divisor, but never less than the common
    // minimum. The brake setting plays no part.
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
    // 15 is where the two rules meet, since 15 / 100 = 0.15. The car must be faster than that for
    // the first check and slower for the second, or they would not test different rules.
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
    // The logic object is declared after the track and so is destroyed first. Clearing the pointer
    // keeps the controller from holding the address of a dead object while the track is torn down.
    pista.control->script_gamelogic = nullptr;
}

}  // namespace
