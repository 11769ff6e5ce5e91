/*
 * Runs a car and its camera rig on a test track and checks where the chase and cockpit cameras end
 * up, how the rig rolls and when the camera point trembles. Each test builds a PistaPrueba,
 * advances it by frames or seconds and reads the transforms and the scripts' fields. The first
 * frame matters, since the scripts find their targets and rest positions there. To impose a speed,
 * a test clears the script's rigid body pointer and writes velocidad_rigidbody; with the pointer
 * set, the body would supply the speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "PistaPrueba.h"
#include "engine/audio/AudioListener.h"
#include "game/cameras/CamaraCabina.h"
#include "game/cameras/CambioCamara.h"
#include "game/cameras/CarSmoothFollow.h"
#include "game/cameras/ControlCamaraAcelerometro.h"
#include "game/vehicle/EfectoTemblorCamara.h"

namespace {

using coche_test::PistaPrueba;
using engine::Vec3;

// The exterior camera must carry a CarSmoothFollow, because the component pointer is dereferenced
// unchecked.
rally::CarSmoothFollow& Camara(PistaPrueba& pista) {
    return *pista.camaras.camara_exterior->GetComponent<rally::CarSmoothFollow>();
}

// Leaves height out, since the camera's height over the target is a setting of its own and is
// compared separately.
float DistanciaHorizontal(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(CamarasCocheTest, AtRestTheCameraSettlesTheBaseDistanceBehindAndAboveTheTarget) {
    PistaPrueba pista;
    // The camera approaches its place gradually, so it gets four seconds to settle before the 2 cm
    // tolerances below apply.
    pista.Segundos(4.0f);
    rally::CarSmoothFollow& camara = Camara(pista);
    ASSERT_NE(camara.target, nullptr);
    EXPECT_EQ(camara.target->Name(), "ObjetivoCamaraPlayer");
    const Vec3 objetivo = camara.target->Position();
    const Vec3 posicion = pista.camaras.camara_exterior->Position();
    EXPECT_NEAR(DistanciaHorizontal(posicion, objetivo), rally::CambioCamara::DistanciaVista(0),
                0.02f);
    EXPECT_NEAR(posicion.y, objetivo.y + rally::CambioCamara::AlturaVista(0), 0.02f);
    // Behind the car (it faces +z) and looking at the point.
    EXPECT_LT(posicion.z, objetivo.z);
    // The dot product of two unit vectors is the cosine of the angle between them; above 0.999 the
    // camera points within about 2.6 degrees of the target.
    EXPECT_GT(
        glm::dot(pista.camaras.camara_exterior->Forward(), glm::normalize(objetivo - posicion)),
        0.999f);
}

TEST(CamarasCocheTest, AtSpeedTheCameraFallsBackWithTheSpeed) {
    PistaPrueba pista;
    rally::CarSmoothFollow& camara = Camara(pista);
    pista.Frames(1);
    // Cleared after the first frame, so that the target is already found and the 30 written next
    // is not replaced by the real speed of the car.
    camara.rigidbody_target = nullptr;
    camara.velocidad_rigidbody = 30.0f;
    pista.Segundos(5.0f);
    // Once settled, the distance is the base of view 0 plus speed times multiplier, so it grows
    // linearly with speed.
    EXPECT_NEAR(camara.distancia_modificable_por_velocidad,
                rally::CambioCamara::DistanciaVista(0) + 30.0f * camara.multiplicador_distancia,
                1e-3f);
    EXPECT_NEAR(
        DistanciaHorizontal(pista.camaras.camara_exterior->Position(), camara.target->Position()),
        camara.distancia_modificable_por_velocidad, 0.02f);
}

// From 350 to 10 degrees the short way is 20 degrees through north and the long way 340. The test
// adds up the camera's travel to tell them apart, since both end at the same heading.
TEST(CamarasCocheTest, TurningThroughNorthSwingsTheShortWay) {
    PistaPrueba pista;
    rally::CarSmoothFollow& camara = Camara(pista);
    pista.Frames(1);
    pista.body->Teleport(pista.coche->Position(), engine::math::Euler(0.0f, 350.0f, 0.0f));
    pista.Segundos(3.0f);
    // The camera must have reached 350 first, otherwise the travel measured below would not start
    // from there.
    ASSERT_NEAR(engine::math::DeltaAngle(camara.angulo_actual, 350.0f), 0.0f, 0.5f);
    pista.body->Teleport(pista.coche->Position(), engine::math::Euler(0.0f, 10.0f, 0.0f));
    float recorrido = 0.0f;
    float anterior = pista.camaras.camara_exterior->EulerAngles().y;
    for (int frame = 0; frame < 150; ++frame) {
        pista.Frames(1);
        const float ahora = pista.camaras.camara_exterior->EulerAngles().y;
        // DeltaAngle gives the short signed difference, so a step from 359 to 1 counts as 2
        // degrees and not 358.
        recorrido += std::abs(engine::math::DeltaAngle(anterior, ahora));
        anterior = ahora;
    }
    EXPECT_NEAR(engine::math::DeltaAngle(anterior, 10.0f), 0.0f, 0.5f);
    // Twenty degrees are needed; the other five leave room for the starting error and a small
    // overshoot.
    EXPECT_LT(recorrido, 25.0f);
}

TEST(CamarasCocheTest, ADistanceThatIsNotANumberKeepsTheLastValidOne) {
    PistaPrueba pista;
    rally::CarSmoothFollow& camara = Camara(pista);
    pista.Segundos(2.0f);
    const float valida = camara.distancia_modificable_por_velocidad;
    camara.rigidbody_target = nullptr;
    // Arithmetic with NaN gives NaN, so one bad speed could spread to the distance and the
    // position and stay there in later frames.
    camara.velocidad_rigidbody = std::nanf("");
    pista.Frames(3);
    EXPECT_FLOAT_EQ(camara.distancia_modificable_por_velocidad, valida);
    EXPECT_FALSE(std::isnan(pista.camaras.camara_exterior->Position().x));
    // With a valid speed again, the distance must still be a number, which shows that the NaN was
    // not kept in the smoothing.
    camara.velocidad_rigidbody = 0.0f;
    pista.Frames(3);
    EXPECT_FALSE(std::isnan(camara.distancia_modificable_por_velocidad));
}

TEST(CamarasCocheTest, ClearingTheTargetFreezesTheCamera) {
    PistaPrueba pista;
    pista.Segundos(1.0f);
    Camara(pista).target = nullptr;
    const Vec3 quieta = pista.camaras.camara_exterior->Position();
    // The car drives off for two seconds, so a camera that still followed it would have moved.
    pista.Acelerar(true);
    pista.Segundos(2.0f);
    EXPECT_EQ(pista.camaras.camara_exterior->Position(), quieta);
}

// Four presses go through states 1, 2, 3 and back to 0. State 3 is the cockpit, and exactly one of
// the two cameras is active in each state.
TEST(CamarasCocheTest, TheViewButtonCyclesThroughThreeChaseViewsAndTheCockpit) {
    PistaPrueba pista;
    auto* cambio = pista.camaras.objeto_camara_exterior->GetComponent<rally::CambioCamara>();
    rally::CarSmoothFollow& camara = Camara(pista);
    engine::SceneObject* cabina = pista.camaras.camara_cabina;
    pista.Segundos(3.0f);
    struct Vista {
        int estado;
        bool cabina;
    };
    EXPECT_EQ(cambio->GetEstadoCamara(), 0);
    // Starts with the values of view 0, so the list ends as views 0, 1, 2, 0 and its ends can be
    // compared after the full cycle.
    std::vector<std::pair<float, float>> exteriores = {{camara.distancia, camara.altura}};
    for (const Vista& v : {Vista{1, false}, Vista{2, false}, Vista{3, true}, Vista{0, false}}) {
        cambio->BotonCambiarSiguienteVistaCamara();
        EXPECT_EQ(cambio->GetEstadoCamara(), v.estado);
        EXPECT_EQ(cabina->ActiveSelf(), v.cabina) << v.estado;
        EXPECT_EQ(pista.camaras.camara->ActiveSelf(), !v.cabina) << v.estado;
        EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
        if (!v.cabina) {
            exteriores.push_back({camara.distancia, camara.altura});
        }
        // Gives a newly activated cockpit camera time to place itself before its position is read.
        pista.Frames(2);
        if (v.cabina) {
            // In the driver's seat, looking where the car points.
            const auto* asiento = cabina->GetComponent<rally::CamaraCabina>()->objetivo_actual;
            EXPECT_EQ(cabina->Position(), asiento->Position());
            EXPECT_GT(glm::dot(cabina->Forward(), pista.coche->Forward()), 0.99f);
        }
    }
    // Back at the chase view; the three chase views differ by a metre or more in distance or
    // height from one another.
    EXPECT_EQ(exteriores.front(), exteriores.back());
    // The fourth entry repeats the first, so just the first three are compared, as pairs 0-1, 0-2
    // and 1-2.
    for (size_t a = 0; a < 3; ++a) {
        for (size_t b = a + 1; b < 3; ++b) {
            EXPECT_GT(std::abs(exteriores[a].first - exteriores[b].first) +
                          std::abs(exteriores[a].second - exteriores[b].second),
                      1.0f)
                << a << " and " << b;
        }
    }
    // A change of view moves the camera smoothly, not in one jump.
    cambio->BotonCambiarSiguienteVistaCamara();
    pista.Segundos(0.02f);
    // The press changes `distancia` at once, while distancia_modificable_por_velocidad moves
    // towards it over several frames; the checks below bound one frame's step and then the final
    // value.
    const float antes = camara.distancia_modificable_por_velocidad;
    ASSERT_FLOAT_EQ(camara.distancia, rally::CambioCamara::DistanciaVista(1));
    pista.Frames(1);
    EXPECT_LT(std::abs(camara.distancia_modificable_por_velocidad - antes), 0.5f);
    pista.Segundos(4.0f);
    EXPECT_NEAR(camara.distancia_modificable_por_velocidad, camara.distancia, 1e-3f);
}

TEST(CamarasCocheTest, TheViewButtonOnScreenAndItsKeyChangeTheView) {
    PistaPrueba pista;
    // Links the key and the on-screen buttons to their actions in the scene; the key press below
    // relies on it.
    content::ConectarBotonesCarrera(pista.controles, pista.Scene());
    auto* cambio = pista.camaras.objeto_camara_exterior->GetComponent<rally::CambioCamara>();
    pista.Pulsar(engine::Key::C, true);
    pista.Frames(1);
    pista.Pulsar(engine::Key::C, false);
    pista.Frames(1);
    // One press held for a single frame moves the view on by exactly one step.
    EXPECT_EQ(cambio->GetEstadoCamara(), 1);
}

TEST(CamarasCocheTest, TheRigRollsAgainstTheSteering) {
    PistaPrueba pista;
    auto* rig = pista.camaras.objeto_camara_exterior;
    auto* giro = rig->GetComponent<rally::ControlCamaraAcelerometro>();
    pista.Segundos(2.0f);
    // Euler angles may come back as 355 for a roll of -5; DeltaAngle from 0 turns them into a
    // signed angle.
    EXPECT_NEAR(engine::math::DeltaAngle(0.0f, rig->LocalEulerAngles().z), 0.0f, 1e-3f);
    pista.Derecha(true);
    pista.Segundos(4.0f);
    ASSERT_FLOAT_EQ(pista.control->input_giro, 1.0f);
    // At full steering, input 1, the rig rolls by half of maxima_inclinacion_botones to the
    // opposite side.
    EXPECT_NEAR(engine::math::DeltaAngle(0.0f, rig->LocalEulerAngles().z),
                -0.5f * giro->maxima_inclinacion_botones, 0.05f);
}

TEST(CamarasCocheTest, InTheTiltSchemeTheRollFollowsTheRawReading) {
    PistaPrueba pista("Asfalto", 0, 2);
    auto* rig = pista.camaras.objeto_camara_exterior;
    auto* giro = rig->GetComponent<rally::ControlCamaraAcelerometro>();
    engine::Input::SetAccelerometerPresent(true);
    engine::Input::InjectAcceleration(Vec3(0.9f, -1.0f, 0.0f));
    // Fixes the speed at 40, at which the steering input stays well below the raw reading of 0.9.
    pista.control->rigidbody_car = nullptr;
    pista.control->velocidad_rigidbody = 40.0f;
    pista.Segundos(4.0f);
    // Keeps the two sources apart: a roll taken from this input would be less than 0.25 of the
    // maximum, while the raw reading gives 0.45.
    ASSERT_LT(pista.control->input_giro, 0.5f);
    EXPECT_NEAR(engine::math::DeltaAngle(0.0f, rig->LocalEulerAngles().z),
                giro->maxima_inclinacion_acelerometro * 0.9f * -0.5f, 0.05f);
}

TEST(CamarasCocheTest, TheCockpitCameraSwitchesItselfOffAndSitsOnItsPoint) {
    PistaPrueba pista;
    pista.Frames(1);
    engine::SceneObject* cabina = pista.camaras.camara_cabina;
    auto* script = cabina->GetComponent<rally::CamaraCabina>();
    EXPECT_FALSE(cabina->ActiveSelf());
    EXPECT_NE(script->esta_camara, nullptr);
    ASSERT_NE(script->array_objetivos[1], nullptr);
    script->CambiarPosicion(1);
    // The request for 5 must leave the choice of point 1 in force, as the position at the end
    // shows.
    script->CambiarPosicion(5);
    // The camera switched itself off in the first frame and has to be active again to follow its
    // point.
    cabina->SetActive(true);
    pista.Frames(1);
    EXPECT_EQ(cabina->Position(), script->array_objetivos[1]->Position());
}

TEST(CamarasCocheTest, TheCameraPointTremblesOnlyAboveTwentyMetresASecond) {
    PistaPrueba pista;
    pista.Frames(1);
    auto* temblor = pista.coche->GetComponent<rally::EfectoTemblorCamara>();
    engine::SceneObject* punto = temblor->punto_objetivo_camara;
    ASSERT_NE(punto, nullptr);
    // The rest height that the tremble is measured from; at a standstill the point must stay
    // exactly there.
    const float inicial = temblor->posicion_inicial.y;
    pista.Segundos(1.0f);
    EXPECT_FLOAT_EQ(punto->LocalPosition().y, inicial);
    pista.control->rigidbody_car = nullptr;
    pista.control->velocidad_rigidbody = 25.0f;
    float mayor = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        pista.Frames(1);
        // Keeps the largest deviation over 100 frames, because a single frame may happen to pass
        // near the rest height.
        mayor = std::max(mayor, std::abs(punto->LocalPosition().y - inicial));
        EXPECT_GE(temblor->rango, 0.007f);
        EXPECT_LE(temblor->rango, 0.012f);
    }
    // The lower bound shows that the point does move; the upper one is the largest value `rango`
    // may take.
    EXPECT_GT(mayor, 0.003f);
    EXPECT_LE(mayor, 0.012f);
}

}  // namespace
