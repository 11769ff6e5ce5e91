/*
 * Checks how the ground under the car and the way it moves set tyre grip, drift scoring and
 * effects such as dust, trails, sounds, shadow and exhaust flame. Tests build a PistaPrueba, a
 * small track with a car on a chosen ground, and either call the car's parameter methods directly
 * or drive it with throttle and tilt for a number of frames. The driving tests first bring the car
 * to a known speed, then change one input and watch the flags in efectos. Tilt is global input, so
 * the drift test sets it back to level before its last checks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PistaPrueba.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/ControlSonidosPlayer.h"
#include "game/vehicle/CurvaDeFriccion.h"
#include "tests/support/NombreImpreso.h"

namespace {

using coche_test::PistaPrueba;
using rally::TipoSuperficie;

struct CasoSuperficie {
    TipoSuperficie superficie;
    float frontal;
    float lateral;
    float agarre_trasero;  // the rear and front tyres' own shares of the sideways grip
    float agarre_delantero;
};

// Each row gives the factors expected on the wheels after one surface is applied to a car whose
// own tuning the test overrides.
class SuperficieTest : public ::testing::TestWithParam<CasoSuperficie> {};

TEST_P(SuperficieTest, EachSurfaceScalesTheBaseStiffnessOfAllFourWheels) {
    const CasoSuperficie& c = GetParam();
    PistaPrueba pista;
    rally::ParametrosCoche& p = *pista.parametros;
    // These five values are fixed here so that the expected rows do not depend on the car's own
    // tuning. The 0.65 and 0.55 come back in the rows of the two base surfaces; asphalt's 1.1 and
    // snow's 0.7 are not set here and come from the code under test.
    p.factor_stiffness_friccion_frontal_superficies_deslizantes = 0.65f;
    p.factor_stiffness_friccion_lateral_superficies_deslizantes = 0.55f;
    p.agarre_trasero_asfalto = 0.95f;
    p.agarre_trasero_superficies_sueltas = 0.8f;
    p.agarre_delantero_superficies_sueltas = 1.1f;
    const rally::CurvaDeFriccion& base = *p.curva_de_friccion;
    // The second pass shows that stiffness is worked out from the base curve and not from the
    // wheel's current value: on base_tierra a compounded sideways factor would be 0.55 × 0.55 =
    // 0.3025 instead of 0.55.
    for (int vez = 0; vez < 2; ++vez) {
        p.EstablecerParametrosWheelColliders(0, c.superficie);
        for (const engine::WheelCollider* rueda : p.array_wheel_colliders) {
            EXPECT_FLOAT_EQ(rueda->ForwardFriction().stiffness,
                            base.forward_friction_stiffness_factor * c.frontal);
            EXPECT_FLOAT_EQ(rueda->SidewaysFriction().stiffness,
                            base.sideways_friction_stiffness_factor * c.lateral);
            // Slip and asymptote must stay as in the base curve, since a surface scales stiffness
            // alone.
            EXPECT_FLOAT_EQ(rueda->SidewaysFriction().extremum_slip,
                            base.sideways_friction_extremum_slip);
            EXPECT_FLOAT_EQ(rueda->ForwardFriction().asymptote_value,
                            base.forward_friction_asymptote_value);
        }
        // The front and rear shares are kept in SidewaysGrip, apart from the stiffness, which is
        // the same on the four wheels.
        EXPECT_FLOAT_EQ(p.wheel_collider_delantero_derecho->SidewaysGrip(), c.agarre_delantero);
        EXPECT_FLOAT_EQ(p.wheel_collider_delantero_izquierdo->SidewaysGrip(), c.agarre_delantero);
        EXPECT_FLOAT_EQ(p.wheel_collider_trasero_derecho->SidewaysGrip(), c.agarre_trasero);
        EXPECT_FLOAT_EQ(p.wheel_collider_trasero_izquierdo->SidewaysGrip(), c.agarre_trasero);
    }
    EXPECT_FLOAT_EQ(p.factor_superficie_frontal, c.frontal);
    EXPECT_FLOAT_EQ(p.factor_superficie_lateral, c.lateral);
}

void PrintTo(const CasoSuperficie& c, std::ostream* out) {
    *out << "superficie_" << static_cast<int>(c.superficie);
}

INSTANTIATE_TEST_SUITE_P(
    Superficies, SuperficieTest,
    ::testing::Values(CasoSuperficie{TipoSuperficie::asfalto, 1.0f, 1.1f, 0.95f, 1.0f},
                      CasoSuperficie{TipoSuperficie::tierra, 1.0f, 1.0f, 0.8f, 1.1f},
                      CasoSuperficie{TipoSuperficie::nieve, 1.0f, 0.7f, 0.8f, 1.1f},
                      CasoSuperficie{TipoSuperficie::base_tierra, 0.65f, 0.55f, 0.8f, 1.1f},
                      CasoSuperficie{TipoSuperficie::base_nieve, 0.65f, 0.55f, 0.8f, 1.1f}),
    rally_test::NombreImpreso());

TEST(EfectosCocheTest, ANonZeroEffectKeepsTheSurfaceFactorsAndAlmostRemovesSideGrip) {
    PistaPrueba pista;
    rally::ParametrosCoche& p = *pista.parametros;
    // Snow is applied first so that its 0.7 is there to be kept. The second call has a non-zero
    // effect, so its asphalt argument must not replace the factor with 1.1, and the stiffness
    // becomes the base times 0.05, with no surface factor in it.
    p.EstablecerParametrosWheelColliders(0, TipoSuperficie::nieve);
    p.EstablecerParametrosWheelColliders(1, TipoSuperficie::asfalto);
    EXPECT_FLOAT_EQ(p.factor_superficie_lateral, 0.7f);
    const engine::WheelCollider& rueda = *p.array_wheel_colliders[2];
    EXPECT_FLOAT_EQ(rueda.SidewaysFriction().stiffness,
                    p.curva_de_friccion->sideways_friction_stiffness_factor * 0.05f);
}

TEST(EfectosCocheTest, TheSpringOfTheFrontRightWheelGoesToAllFour) {
    PistaPrueba pista;
    rally::ParametrosCoche& p = *pista.parametros;
    // Wheels 0 and 3 get different springs, so the result tells which one was copied: 50000 and
    // 0.4 come from wheel 0. The damper of 1 survives on neither, because suspension_damper
    // replaces it.
    p.array_wheel_colliders[0]->SetSuspensionSpring({50000.0f, 1.0f, 0.4f});
    p.array_wheel_colliders[3]->SetSuspensionSpring({20000.0f, 1.0f, 0.6f});
    p.ParametrosInicialesWheelColliders();
    for (const engine::WheelCollider* rueda : p.array_wheel_colliders) {
        EXPECT_FLOAT_EQ(rueda->SuspensionSpring().spring, 50000.0f);
        EXPECT_FLOAT_EQ(rueda->SuspensionSpring().target_position, 0.4f);
        EXPECT_FLOAT_EQ(rueda->SuspensionSpring().damper, p.suspension_damper);
        EXPECT_FLOAT_EQ(rueda->SuspensionDistance(), p.altura_suspension);
    }
}

TEST(EfectosCocheTest, SettingsComeFromThePreferencesAndAreSavedAtOnce) {
    PistaPrueba pista;
    EXPECT_FLOAT_EQ(pista.parametros->sensibilidad_controles, 1.5f);
    EXPECT_FLOAT_EQ(pista.parametros->input_frenos, 2.5f);
    EXPECT_TRUE(pista.parametros->ayuda_direccion);
    pista.parametros->SetSensibilidadControles(2.0f);
    pista.parametros->SetInputFrenos(3.0f);
    pista.parametros->SetAyudaDireccion(false);
    engine::PreferencesStore& store = engine::PreferencesStore::Active();
    // The fallbacks, 0 here and 9 below, differ from the expected values, so a key that was never
    // written fails the check.
    EXPECT_FLOAT_EQ(store.GetFloat("SensibilidadControles", 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(store.GetFloat("AjustesInputFrenos", 0.0f), 3.0f);
    EXPECT_EQ(store.GetInt("AyudaDireccion", 9), 0);
    // A stored 2 is neither of the usual flag values. With the field false beforehand, OnCreate
    // must not turn the aid on because of it.
    store.SetInt("AyudaDireccion", 2);
    pista.parametros->ayuda_direccion = false;
    pista.parametros->OnCreate();
    EXPECT_FALSE(pista.parametros->ayuda_direccion);
    EXPECT_FLOAT_EQ(pista.parametros->sensibilidad_controles, 2.0f);
}

TEST(EfectosCocheTest, FrontWheelsOnDifferentTagsKeepTheSurface) {
    struct Caso {
        const char* izquierda;
        const char* derecha;
        TipoSuperficie esperada;
    };
    // Snow is passed as the current surface. It comes back when the two tags differ or when
    // neither names a surface, as with Untagged; two equal known tags give their own surface.
    for (const Caso& c : {Caso{"Tierra", "Tierra", TipoSuperficie::tierra},
                          Caso{"Asfalto", "Tierra", TipoSuperficie::nieve},
                          Caso{"BaseNieve", "BaseNieve", TipoSuperficie::base_nieve},
                          Caso{"BaseTierra", "BaseTierra", TipoSuperficie::base_tierra},
                          Caso{"Nieve", "Nieve", TipoSuperficie::nieve},
                          Caso{"Asfalto", "Asfalto", TipoSuperficie::asfalto},
                          Caso{"Untagged", "Untagged", TipoSuperficie::nieve}}) {
        EXPECT_EQ(
            rally::EfectosCoche::SuperficieSegunTags(c.izquierda, c.derecha, TipoSuperficie::nieve),
            c.esperada)
            << c.izquierda << " " << c.derecha;
    }
}

TEST(EfectosCocheTest, TheSurfaceUnderTheCarSetsItsGrip) {
    PistaPrueba pista("Nieve");
    // The frames let the wheels touch the ground and the surface reach the wheel colliders before
    // anything is read.
    pista.Frames(10);
    EXPECT_TRUE(pista.efectos->sobre_suelo);
    EXPECT_EQ(pista.efectos->superficie, TipoSuperficie::nieve);
    EXPECT_EQ(pista.efectos->estado_parametros_wheel_colider_actual, 0);
    EXPECT_FLOAT_EQ(pista.parametros->array_wheel_colliders[1]->SidewaysFriction().stiffness,
                    pista.parametros->curva_de_friccion->sideways_friction_stiffness_factor * 0.7f);
    EXPECT_TRUE(pista.efectos->sombra->ActiveSelf());
}

// The car airborne: not on the ground, no shadow, no dust.
TEST(EfectosCocheTest, AWheelInTheAirMeansNotOnTheGround) {
    PistaPrueba pista("Tierra");
    pista.Frames(10);
    // Being on the ground first is asserted so that the false values below can be put down to the
    // teleport.
    ASSERT_TRUE(pista.efectos->sobre_suelo);
    pista.body->Teleport(engine::Vec3(0.0f, 5.0f, 0.0f), engine::math::Identity());
    // Two frames are enough for the wheels to report no contact and far too few for the car to
    // fall back five metres.
    pista.Frames(2);
    EXPECT_FALSE(pista.efectos->sobre_suelo);
    EXPECT_FALSE(pista.efectos->sombra->ActiveSelf());
    EXPECT_FALSE(pista.efectos->objeto_estela_ruedas_tierra->ActiveSelf());
    EXPECT_FALSE(pista.efectos->derrapando);
}

// The name must belong to a descendant of the car that carries an AudioSource, since both lookups
// are dereferenced directly.
bool Silenciado(const PistaPrueba& pista, const char* nombre) {
    return pista.coche->FindDescendant(nombre)->GetComponent<engine::AudioSource>()->Mute();
}

struct CasoPolvo {
    const char* suelo;
    bool polvo;
};

class PolvoTest : public ::testing::TestWithParam<CasoPolvo> {};

// The threshold is tested from both sides with a margin: no dust in any frame up to about 14 m/s,
// then the expected state once the car is above 16.
TEST_P(PolvoTest, DustAndGravelNoiseShowOnLooseGroundAboveFifteenMetresASecond) {
    PistaPrueba pista(GetParam().suelo, 5);
    pista.Acelerar(true);
    bool polvo_lento = false;
    while (pista.Velocidad() < 14.0f) {
        pista.Frames(1);
        // The flag latches, so dust in a single slow frame is enough to fail the check after the
        // loop.
        polvo_lento = polvo_lento || pista.efectos->objeto_estela_ruedas_tierra->ActiveSelf();
    }
    EXPECT_FALSE(polvo_lento);
    pista.Segundos(2.0f);
    ASSERT_GT(pista.Velocidad(), 16.0f);
    EXPECT_EQ(pista.efectos->objeto_estela_ruedas_tierra->ActiveSelf(), GetParam().polvo);
    // The gravel sound follows the dust: it is muted exactly where no dust is expected.
    EXPECT_EQ(Silenciado(pista, "Sonido_Gravilla"), !GetParam().polvo);
}

void PrintTo(const CasoPolvo& c, std::ostream* out) {
    *out << c.suelo;
}

INSTANTIATE_TEST_SUITE_P(Suelos, PolvoTest,
                         ::testing::Values(CasoPolvo{"Tierra", true}, CasoPolvo{"Nieve", true},
                                           CasoPolvo{"BaseTierra", true},
                                           CasoPolvo{"Asfalto", false}),
                         rally_test::NombreImpreso());

// Turns at speed, steered by tilt: cornering, even hard at the limit, is not a drift; flicking
// the car from a hard turn into the other way slides the rear and is.
struct CasoDerrape {
    const char* suelo;
    float inclinacion;
    bool contragolpe;
    bool puntua;
};

class DerrapeTest : public ::testing::TestWithParam<CasoDerrape> {};

// The car is driven straight until it is clearly above the scoring speed, then tilted for 120
// frames, with or without a flick to the other side. Scoring, trail and screech must agree with
// the row, and must end once the car runs straight again.
TEST_P(DerrapeTest, OnlyARealSlideAboveThirtyMetresASecondScores) {
    const CasoDerrape& c = GetParam();
    PistaPrueba pista(c.suelo, 0, 2);
    engine::Input::SetAccelerometerPresent(true);
    engine::Input::InjectAcceleration(engine::Vec3(0.0f, -1.0f, 0.0f));
    pista.Acelerar(true);
    pista.Segundos(9.0f);
    // If the car were slower than this, a row that expects no score would pass for lack of speed
    // and prove nothing about the slide.
    ASSERT_GT(pista.Velocidad(), 31.0f);
    engine::Input::InjectAcceleration(engine::Vec3(c.inclinacion, -1.0f, 0.0f));
    int puntuando = 0;
    bool estelas = false;
    bool chirrido = false;
    for (int frame = 0; frame < 120; ++frame) {
        // The flick comes halfway, after 60 frames of turning one way, so the car already leans on
        // its tyres when the tilt is reversed.
        if (frame == 60 && c.contragolpe) {
            engine::Input::InjectAcceleration(engine::Vec3(-c.inclinacion, -1.0f, 0.0f));
        }
        pista.Frames(1);
        // Scoring frames are counted, while trail and screech only need to appear once.
        puntuando += pista.efectos->derrapando_velocidad_minima_puntuable ? 1 : 0;
        estelas = estelas || pista.efectos->trail_derrape_asfalto->ActiveSelf();
        chirrido = chirrido || !Silenciado(pista, "Sonido_Frenada");
    }
    // Together the two checks reject a doubtful result. A slide must score in more than 10 frames
    // and plain cornering in none, so a count of 5 fails one of them whichever outcome the row
    // expects.
    EXPECT_EQ(puntuando > 10, c.puntua) << puntuando;
    EXPECT_EQ(puntuando == 0, !c.puntua) << puntuando;
    EXPECT_EQ(estelas, c.puntua);
    EXPECT_EQ(chirrido, c.puntua);
    // An up component above 0.8 means a tilt of less than about 37 degrees, so the car has not
    // rolled over.
    EXPECT_GT(pista.coche->Up().y, 0.8f);
    engine::Input::InjectAcceleration(engine::Vec3(0.0f, -1.0f, 0.0f));
    pista.Segundos(2.0f);
    EXPECT_FALSE(pista.efectos->derrapando);
    EXPECT_FALSE(pista.efectos->trail_derrape_asfalto->ActiveSelf());
    EXPECT_FALSE(pista.efectos->objeto_particulas_derrape_asfalto->ActiveSelf());
}

void PrintTo(const CasoDerrape& c, std::ostream* out) {
    *out << c.suelo << "_" << c.inclinacion << (c.contragolpe ? "_contragolpe" : "");
}

INSTANTIATE_TEST_SUITE_P(Giros, DerrapeTest,
                         ::testing::Values(CasoDerrape{"Tierra", 0.9f, true, true},
                                           CasoDerrape{"Asfalto", 0.9f, true, true},
                                           CasoDerrape{"Tierra", 0.9f, false, false},
                                           CasoDerrape{"Asfalto", 0.9f, false, false},
                                           CasoDerrape{"Tierra", 0.15f, false, false},
                                           CasoDerrape{"Asfalto", 0.15f, false, false}),
                         rally_test::NombreImpreso());

TEST(EfectosCocheTest, ADriftBelowThirtyMetresASecondDoesNotScore) {
    PistaPrueba pista("Tierra", 0, 2);
    engine::Input::SetAccelerometerPresent(true);
    pista.Acelerar(true);
    pista.Segundos(3.0f);
    // A drift and a large rear slip are forced by hand, which leaves speed as the reason not to
    // score. The car's real speed is checked after the frame too, so the premise does not rest on
    // the value written to velocidad_rigidbody.
    pista.efectos->derrapando = true;
    pista.control->velocidad_rigidbody = 29.0f;
    pista.efectos->ground_hit_rueda_trasera_derecha.sideways_slip = 1.0f;
    pista.Frames(1);
    EXPECT_LT(pista.Velocidad(), 30.0f);
    EXPECT_FALSE(pista.efectos->derrapando_velocidad_minima_puntuable);
}

TEST(EfectosCocheTest, TheExhaustFlameGoesOutThreeTenthsAfterItFirstShowed) {
    PistaPrueba pista;
    pista.Frames(1);
    engine::SceneObject* fuego = pista.efectos->fuego_escape;
    pista.efectos->FuegoEscape();
    pista.Frames(10);
    // The second call comes while the flame is burning and must not extend it. Counted from the
    // first call, the flame is still lit after 10 + 5 frames, 0.3 s, and goes out in the next one;
    // a restarted timer would keep it lit for ten frames more.
    pista.efectos->FuegoEscape();
    pista.Frames(5);
    EXPECT_TRUE(fuego->ActiveSelf());
    pista.Frames(1);
    EXPECT_FALSE(fuego->ActiveSelf());
    EXPECT_FLOAT_EQ(pista.efectos->tiempo_desactivar_fuego_escape, 0.0f);
}

}  // namespace

namespace {

// Average sideways acceleration in a full-lock turn at speed: the grip the player feels. It is
// how fast the car's path bends, not how fast the body turns (a car that slides turns more than
// its path does).
float AgarreEnCurva(const char* suelo) {
    coche_test::PistaPrueba pista(suelo, 0);
    pista.Acelerar(true);
    // The car first gains speed in a straight line, then turns for a second that is not measured,
    // so the entry into the curve does not weigh on the average.
    pista.Segundos(5.0f);
    pista.Derecha(true);
    pista.Segundos(1.0f);
    auto Rumbo = [&] {
        const engine::Vec3 v = pista.body->Velocity();
        return std::atan2(v.x, v.z);
    };
    float suma = 0.0f;
    float antes = Rumbo();
    for (int frame = 0; frame < 100; ++frame) {
        pista.Frames(1);
        const float ahora = Rumbo();
        // Sideways acceleration is the turning rate of the velocity times the speed: 0.01 rad in a
        // frame at 20 m/s gives 0.01 / 0.02 × 20 = 10 m/s². The remainder handles the jump at ±π,
        // where going from 3.13 to -3.13 is a turn of about 0.02 rad and not of 6.26.
        suma += std::abs(std::remainder(ahora - antes, 2.0f * engine::math::kPi)) / 0.02f *
                pista.Velocidad();
        antes = ahora;
    }
    // The divisor is the number of frames in the loop above; the two must change together.
    return suma / 100.0f;
}

TEST(EfectosCocheTest, GravelAndSnowGripLessThanAsphaltInAHardTurn) {
    const float asfalto = AgarreEnCurva("Asfalto");
    const float tierra = AgarreEnCurva("Tierra");
    const float nieve = AgarreEnCurva("Nieve");
    // On loose ground the front tyres bite a little harder than the rear ones, which takes part
    // of asphalt's lead in a turn at full lock, where the front tyres set the limit.
    EXPECT_GT(asfalto, tierra * 1.02f);
    // The factor asks for a clear gap of 15 %, and the check below gives snow a floor in m/s², so
    // that a car that hardly turns at all does not pass.
    EXPECT_GT(tierra, nieve * 1.15f);
    EXPECT_GT(nieve, 2.0f);
}

}  // namespace
