/*
 * Checks that the visible wheel models follow the physics: steering, position and spin on the
 * player's car, spin limited by distance on computer cars, and resting height on display cars. The
 * model object takes the steering and the position, while its child "Giro" takes the rolling, so
 * the two are measured on different objects. Most spin checks compare the child's rotation before
 * and after a few frames.
 */
#include <gtest/gtest.h>

#include "PistaPrueba.h"
#include "engine/physics/WheelCollider.h"
#include "game/ai/ControlCocheIA.h"
#include "game/vehicle/Rueda.h"
#include "game/vehicle/RuedaCochesExposicion.h"

namespace {

using coche_test::PistaPrueba;
using engine::Vec3;

// Yaw of b seen from a, in degrees, so the result does not depend on which way the car itself is
// heading.
float GiroRelativo(const engine::SceneObject& a, const engine::SceneObject& b) {
    return engine::math::DeltaAngle(a.EulerAngles().y, b.EulerAngles().y);
}

TEST(RuedaTest, ThePlayersFrontWheelModelsTurnTwiceTheSteeringSmoothly) {
    PistaPrueba pista;
    pista.Frames(5);
    // With the control script running, its own steering could overwrite the angle set by hand on
    // the next line.
    pista.control->SetEnabled(false);
    engine::SceneObject* modelo = pista.coche->FindDescendant("RuedaDelanteraIzquierda");
    pista.parametros->wheel_collider_delantero_izquierdo->SetSteerAngle(10.0f);
    // The target is 20 degrees, twice the 10 of the physics wheel. After one frame the model must
    // have moved, but by less than half of that, which shows the smoothing.
    pista.Frames(1);
    const float primero = GiroRelativo(*pista.coche, *modelo);
    EXPECT_GT(primero, 0.5f);
    EXPECT_LT(primero, 10.0f);
    pista.Segundos(2.0f);
    EXPECT_NEAR(GiroRelativo(*pista.coche, *modelo), 20.0f, 0.1f);
    // It sits where the physics wheel is.
    Vec3 posicion;
    engine::Quat giro;
    pista.parametros->wheel_collider_delantero_izquierdo->GetWorldPose(posicion, giro);
    EXPECT_NEAR(glm::length(modelo->Position() - posicion), 0.0f, 1e-3f);
}

TEST(RuedaTest, WheelsSpinWithRoadSpeedForwardsAndBackwards) {
    PistaPrueba pista;
    engine::SceneObject* giro =
        pista.coche->FindDescendant("RuedaTraseraDerecha")->FindChild("Giro");
    auto* rueda = pista.coche->FindDescendant("RuedaTraseraDerecha")->GetComponent<rally::Rueda>();
    pista.Acelerar(true);
    pista.Segundos(2.0f);
    pista.Frames(1);
    const engine::Quat antes = giro->LocalRotation();
    const float v = glm::length(pista.body->Velocity());
    pista.Frames(1);
    // The spin for one frame is speed x velocidad_giro x 0.02 s, in degrees. The tolerance of a
    // tenth plus half a degree covers the speed changing during that frame.
    const float esperado = v * rueda->velocidad_giro * 0.02f;
    EXPECT_NEAR(engine::math::Angle(antes, giro->LocalRotation()), esperado,
                esperado * 0.1f + 0.5f);
    // Angle gives a size without a direction. Removing the earlier rotation leaves the turn of
    // this one frame, and applying it to +z shows which way the front of the wheel moved.
    const Vec3 eje_delante = (giro->LocalRotation() * glm::inverse(antes)) * Vec3(0.0f, 0.0f, 1.0f);
    // Rolling forwards the top of the wheel goes forwards: the front of the tyre goes down.
    EXPECT_LT(eje_delante.y, 0.0f);
}

TEST(RuedaTest, ReversingSpinsTheModelsBackwards) {
    PistaPrueba pista;
    engine::SceneObject* giro =
        pista.coche->FindDescendant("RuedaTraseraDerecha")->FindChild("Giro");
    // Held from a standstill, the brake makes the car reverse.
    pista.Frenar(true);
    pista.Segundos(2.0f);
    const engine::Quat antes = giro->LocalRotation();
    pista.Frames(1);
    const Vec3 eje_delante = (giro->LocalRotation() * glm::inverse(antes)) * Vec3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(eje_delante.y, 0.0f);
}

TEST(RuedaTest, ComputerCarsSpinTheirWheelsOnlyNearThePlayerAndNeverSteerThem) {
    PistaPrueba pista;
    engine::Scene& scene = pista.Scene();
    scene.BeginBatch();
    engine::SceneObject& ia = scene.CreateObject("PlayerIA");
    ia.SetTag("Player_IA_0");
    ia.SetPosition(Vec3(20.0f, 0.5f, 0.0f));
    ia.AddComponent<engine::BoxCollider>(Vec3(1.0f));
    auto& body = ia.AddComponent<engine::RigidBody>(1000.0f);
    auto& driver = ia.AddScript<rally::ControlCocheIA>();
    engine::SceneObject& fisica = scene.CreateObject("Wheel", &ia);
    auto& wheel = fisica.AddComponent<engine::WheelCollider>();
    engine::SceneObject& modelo = scene.CreateObject("RuedaIA", &ia);
    engine::SceneObject& giro = scene.CreateObject("Giro", &modelo);
    auto& rueda = modelo.AddScript<rally::Rueda>();
    rueda.wheel_collider_rueda = &wheel;
    rueda.rueda_rotacion_x = &giro;
    rueda.rigidbody_car = &body;
    scene.EndBatch();
    pista.Frames(1);
    // The test does not set this flag: the script works it out for itself.
    EXPECT_TRUE(rueda.este_coche_es_ia);
    // The wheel reads the driver's distance to the player; the driver itself stays parked so the
    // test sets that distance.
    driver.SetEnabled(false);
    const Vec3 sitio = modelo.LocalPosition();
    wheel.SetSteerAngle(15.0f);
    // The two distances lie just inside and just outside the limit of 50.
    for (const float distancia : {49.0f, 51.0f}) {
        driver.distancia_al_player = distancia;
        const engine::Quat antes = giro.LocalRotation();
        for (int frame = 0; frame < 3; ++frame) {
            // The speed is written again before each frame so that friction or contact with the
            // ground cannot slow the body and reduce the spin.
            body.SetVelocity(Vec3(0.0f, 0.0f, 10.0f));
            pista.Frames(1);
        }
        const float angulo = engine::math::Angle(antes, giro.LocalRotation());
        if (distancia < 50.0f) {
            EXPECT_GT(angulo, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(angulo, 0.0f);
        }
    }
    // The physics wheel is steered by 15 degrees, yet the model keeps its place and rotation
    // exactly; on a computer car just the child moves.
    EXPECT_EQ(modelo.LocalPosition(), sitio);
    EXPECT_EQ(modelo.LocalRotation(), engine::math::Identity());
}

TEST(RuedaTest, ADisplayCarRestsItsWheelsOnTheGroundOrHangsThemAtFullTravel) {
    PistaPrueba pista;
    engine::Scene& scene = pista.Scene();
    scene.BeginBatch();
    engine::SceneObject& coche = scene.CreateObject("Expuesto");
    // Still over the test ground, but 30 m to the side of the player's car.
    coche.SetPosition(Vec3(-30.0f, 0.0f, 0.0f));
    engine::SceneObject& fisica = scene.CreateObject("Wheel", &coche);
    auto& wheel = fisica.AddComponent<engine::WheelCollider>();
    wheel.SetCenter(Vec3(0.0f, 0.45f, 0.0f));
    wheel.SetRadius(0.33f);
    wheel.SetSuspensionDistance(0.2f);
    engine::SceneObject& modelo = scene.CreateObject("Rueda", &coche);
    modelo.AddScript<rally::RuedaCochesExposicion>().wheel_collider_rueda = &wheel;
    scene.EndBatch();
    pista.Frames(2);
    // On the ground the wheel centre is one radius up, 0.33. The suspension has then extended by
    // 0.45 - 0.33 = 0.12 of its 0.2.
    EXPECT_NEAR(modelo.Position().y, 0.33f, 1e-3f);
    // Five metres up the ground is out of reach, so the wheel hangs at full travel: 5 + 0.45 - 0.2
    // = 5.25.
    coche.SetPosition(Vec3(-30.0f, 5.0f, 0.0f));
    pista.Frames(2);
    EXPECT_NEAR(modelo.Position().y, 5.0f + 0.45f - 0.2f, 1e-3f);
}

}  // namespace
