#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "PistaPrueba.h"
#include "game/vehicle/CurvaDeFriccion.h"
#include "tests/support/NombreImpreso.h"

namespace {

using coche_test::PistaPrueba;

// A steady right turn at 80 km/h near the surface's grip, then the accelerator let go with the
// steering held: on loose ground the tail steps out into a slide that counter-steer and the
// throttle catch; on asphalt the car grips.
struct CasoSoltar {
    const char* suelo;
    float factor_lateral;  // the surface's sideways factor on the tyres
    int coche;
    float deriva_minima;  // the body slip a second after the lift, degrees
    float deriva_maxima;
};

void PrintTo(const CasoSoltar& c, std::ostream* out) {
    *out << c.suelo << "_coche_" << c.coche;
}

// The tilt reading that gives the steering input `u` at the default sensitivity (3·x·|x|).
void Girar(float u) {
    engine::Input::InjectAcceleration(
        engine::Vec3(std::copysign(std::sqrt(std::abs(u) / 3.0f), u), -1.0f, 0.0f));
}

// Angle between where the car points and where it goes, degrees.
float Deriva(const PistaPrueba& pista) {
    const engine::Vec3 v = pista.body->Velocity();
    const engine::Vec3 f = pista.coche->Forward();
    if (std::hypot(v.x, v.z) < 1.0f) {
        return 0.0f;
    }
    float d = std::atan2(v.x, v.z) - std::atan2(f.x, f.z);
    d = std::remainder(d, 2.0f * engine::math::kPi);
    return d * engine::math::kRadToDeg;
}

class SoltarGasTest : public ::testing::TestWithParam<CasoSoltar> {};

TEST_P(SoltarGasTest, LiftingOffInASteadyTurnSlidesOnLooseGroundAndGripsOnAsphalt) {
    const CasoSoltar& c = GetParam();
    PistaPrueba pista(c.suelo, c.coche, 2);
    engine::Input::SetAccelerometerPresent(true);
    Girar(0.0f);
    pista.Acelerar(true);
    while (pista.Kmh() < 80.0f && pista.runtime.GetClock().Time() < 30.0f) {
        pista.Frames(1);
    }
    // The steering follows the yaw rate that gives 75 % of the surface's grip on paper; the
    // throttle holds 80 km/h.
    const float aceleracion =
        0.75f * 9.81f * c.factor_lateral *
        pista.parametros->curva_de_friccion->sideways_friction_stiffness_factor;
    float u = 0.0f;
    bool bandera_en_curva = false;
    for (int frame = 0; frame < 200; ++frame) {
        const float v = std::max(pista.Velocidad(), 5.0f);
        u = std::clamp(u + 0.06f * (aceleracion / v - pista.body->AngularVelocity().y), 0.0f,
                       pista.control->giro_maximo);
        Girar(u);
        pista.Acelerar(pista.Kmh() < 80.0f);
        pista.Frames(1);
        bandera_en_curva = bandera_en_curva || (frame >= 100 && pista.efectos->derrapando);
    }
    EXPECT_FALSE(bandera_en_curva) << "cornering near the limit is no drift";
    pista.Acelerar(true);
    pista.Frames(5);
    pista.Acelerar(false);
    float deriva = 0.0f;
    for (int frame = 0; frame < 50; ++frame) {
        pista.Frames(1);
        deriva = std::max(deriva, std::abs(Deriva(pista)));
    }
    EXPECT_GE(deriva, c.deriva_minima);
    EXPECT_LE(deriva, c.deriva_maxima);
    // Counter-steer towards where the car goes, with the throttle back on.
    pista.Acelerar(true);
    float recuperada = -1.0f;
    float peor = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        const float d = Deriva(pista);
        peor = std::max(peor, std::abs(d));
        Girar(std::clamp(d / 20.0f, -1.0f, 1.0f));
        pista.Frames(1);
        if (recuperada < 0.0f && std::abs(Deriva(pista)) < 5.0f) {
            recuperada = static_cast<float>(frame + 1) * 0.02f;
        }
    }
    EXPECT_GE(recuperada, 0.0f) << "caught within two seconds";
    EXPECT_LT(peor, 90.0f) << "without a spin";
    engine::Input::SetAccelerometerPresent(false);
}

INSTANTIATE_TEST_SUITE_P(Coches, SoltarGasTest,
                         ::testing::Values(CasoSoltar{"Tierra", 1.0f, 0, 12.0f, 30.0f},
                                           CasoSoltar{"Tierra", 1.0f, 8, 12.0f, 30.0f},
                                           CasoSoltar{"Tierra", 1.0f, 5, 12.0f, 30.0f},
                                           CasoSoltar{"Asfalto", 1.1f, 0, 0.0f, 8.0f},
                                           CasoSoltar{"Asfalto", 1.1f, 5, 0.0f, 8.0f}),
                         rally_test::NombreImpreso());

}  // namespace
