/*
 * Drives the computer cars through small hand-built scenes and checks how they steer, push, brake
 * and grip. A scene builder creates the start procedure, the player, the waypoints and the cars;
 * one frame then lets the scripts begin, after which a test sets speeds or flags by hand and
 * either runs more frames or calls a single step of the car's logic. Navigation decides target,
 * manoeuvring and braking, and the drag step turns those decisions into the body's drag, so tests
 * that call both do so in that order. Expected numbers follow from the values set in the shared
 * car helper unless a test overrides them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/storage/PreferencesStore.h"
#include "game/ai/ControlCocheIA.h"
#include "game/ai/EfectosCocheIA.h"
#include "game/ai/ParametrosCocheIA.h"
#include "game/ai/Waypoint.h"
#include "game/race/GestionarSalida.h"
#include "game/vehicle/Colisionador.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/CurvaDeFriccion.h"
#include "tests/game/ExpectCerca.h"
#include "tests/support/EstadoLimpio.h"

namespace rally {
namespace {

using engine::Vec3;

// A race scene reduced to what the computer cars look at: the start procedure, the player's
// car with its controller and collision monitor, a route and the computer cars.
class CochesIATest : public rally_test::JuegoTest {
  protected:
    // Builds the scene with `extra` and runs one frame, so every script has begun.
    void Cargar(const std::function<void(engine::Scene&)>& extra) {
        // The builder runs later, when the scene is loaded, so `extra` is captured by copy. It
        // also fills the fixture's pointers, which are null until then.
        runtime->GetLoader().Register("PRUEBA_IA", [this, extra](engine::Scene& scene) {
            salida = &scene.CreateObject("GameLogic").AddScript<GestionarSalida>();
            engine::SceneObject& coche_player = scene.CreateObject("CochePlayer");
            coche_player.SetTag("Player");
            // Parks the player 1000 units behind the origin, far outside the distances used in the
            // tests on approaching him.
            coche_player.SetPosition(Vec3(0, 0, -1000));
            control_player = &coche_player.AddScript<ControlCochePlayer>();
            colisionador = &coche_player.AddScript<Colisionador>();
            // Runs within the same build, so what a test adds is complete before the first frame
            // of any script.
            extra(scene);
        });
        runtime->GetLoader().Load("PRUEBA_IA");
        host->Step();
    }

    static engine::SceneObject& Punto(engine::Scene& scene, const std::string& nombre,
                                      const Vec3& posicion) {
        engine::SceneObject& objeto = scene.CreateObject(nombre);
        objeto.SetPosition(posicion);
        return objeto;
    }

    // A two-point loop WP_0 -> WP_1 -> WP_0 with no ground below.
    void Ruta(engine::Scene& scene, const Vec3& a, const Vec3& b) {
        Waypoint& wa = Punto(scene, "WP_0", a).AddScript<Waypoint>();
        Waypoint& wb = Punto(scene, "WP_1", b).AddScript<Waypoint>();
        // Both waypoints must exist before they can point at each other, and the links must be set
        // inside the builder: in the first frame each waypoint turns to face its successor.
        wa.next = &wb;
        wb.next = &wa;
        wp0 = &wa;
        wp1 = &wb;
    }

    // A computer car at `posicion` facing +z, on its own body, with four wheels.
    ControlCocheIA& CocheIA(engine::Scene& scene, int numero, const Vec3& posicion) {
        engine::SceneObject& coche = Punto(scene, "PlayerIA", posicion);
        // The cars share one object name, so the number in the tag is what tells them apart, for
        // instance when the player's collision monitor names the car it hit.
        coche.SetTag("Player_IA_" + std::to_string(numero));
        // A kinematic body is not pushed about by forces or gravity, so the car stays where a test
        // puts it although there is no ground.
        coche.AddComponent<engine::RigidBody>(1200.0f).SetKinematic(true);
        ControlCocheIA& ia = coche.AddScript<ControlCocheIA>();
        // Makes each wheel a child of the car, so the offsets are in the car's own space: +z is
        // the front axle and +x the right side.
        auto rueda = [&](const char* nombre, const Vec3& local) {
            engine::SceneObject& r = scene.CreateObject(nombre, &coche);
            r.SetLocalPosition(local);
            return &r.AddComponent<engine::WheelCollider>();
        };
        ia.rueda_delantera_izquierda = rueda("RDI", {-0.8f, 0, 1.3f});
        ia.rueda_delantera_derecha = rueda("RDD", {0.8f, 0, 1.3f});
        ia.rueda_trasera_izquierda = rueda("RTI", {-0.8f, 0, -1.3f});
        ia.rueda_trasera_derecha = rueda("RTD", {0.8f, 0, -1.3f});
        // Divisors of the engine torque, one per gear, starting at gear 0: 2000 / 1 gives a push
        // of 2000 at a standstill.
        ia.array_marchas = {1, 1.5f, 2, 2.5f, 3, 3.5f, 4};
        ia.engine_torque = 2000;
        // Drag is speed divided by this number, but not less than 0.15. At 60 that is 60 / 300 =
        // 0.2; at 30 it would be 0.1, so the minimum applies. Tests of other drag rules raise the
        // divisor to keep this term out of the way.
        ia.SetDivisorDrag(300);
        // The first waypoint is found by name, so it must match the name given to the route's
        // first point.
        ia.waypoint_string = "WP_0";
        // Two points at the nose, half a unit to each side, from which the car looks ahead. They
        // are added before the first frame, where a car without them logs a warning.
        for (float x : {-0.5f, 0.5f}) {
            engine::SceneObject& p = scene.CreateObject("RayoFrontal", &coche);
            p.SetLocalPosition({x, 0.5f, 2.5f});
            ia.array_puntos_raycast_frontales.push_back(&p);
        }
        return ia;
    }

    // A fresh runtime for the next scene: one case of a table each.
    void NuevaEscena(const std::function<void(engine::Scene&)>& construir) {
        // The host refers to the runtime, so it goes first. The old runtime is also destroyed
        // before the new one is built; a plain assignment would build the new one while the old
        // one still lived. Pointers into the previous scene are dead from here on.
        host.reset();
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        host = std::make_unique<engine::HeadlessHost>(*runtime, 0.02f);
        // Nothing is added to the builder, unlike in Cargar: a case that needs a start procedure
        // or a player creates them itself.
        runtime->GetLoader().Register("RUTA", construir);
        runtime->GetLoader().Load("RUTA");
        host->Step();
    }

    // Declared before the host so that it is destroyed after it.
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    std::unique_ptr<engine::HeadlessHost> host =
        std::make_unique<engine::HeadlessHost>(*runtime, 0.02f);
    GestionarSalida* salida = nullptr;
    ControlCochePlayer* control_player = nullptr;
    Colisionador* colisionador = nullptr;
    Waypoint* wp0 = nullptr;
    Waypoint* wp1 = nullptr;
};

TEST_F(CochesIATest, WaypointMiraAlSiguienteYSusCarrilesQuedanAlLado) {
    ControlCocheIA* ia = nullptr;
    Cargar([&](engine::Scene& scene) {
        Ruta(scene, {0, 0, 0}, {20, 0, 0});
        ia = &CocheIA(scene, 0, {0, 0, -50});
    });
    ExpectCerca(wp0->Object().Forward(), {1, 0, 0}, "faces its successor");
    ExpectCerca(wp1->Object().Forward(), {-1, 0, 0}, "the loop closes back");
    // The waypoint faces +x, so its left is +z. Lanes lie 3.5 apart: lane 0 at z = 3.5, lane 1 on
    // the waypoint and lane 2 at z = -3.5.
    ExpectCerca(ia->GetCarrilWaypoint(0), {0, 0, 3.5f}, "lane 0, to the left");
    ExpectCerca(ia->GetCarrilWaypoint(1), {0, 0, 0}, "lane 1, on the waypoint");
    ExpectCerca(ia->GetCarrilWaypoint(2), {0, 0, -3.5f}, "lane 2, to the right");
    // Each query overwrites this field, so the check holds because lane 2 was asked for last.
    ExpectCerca(ia->posicion_auxiliar, {0, 0, -3.5f}, "the last lane point is kept");
}

TEST_F(CochesIATest, AntesDeLaSalidaNiGiraNiEmpujaYElDragEsElMinimo) {
    ControlCocheIA* ia = nullptr;
    Cargar([&](engine::Scene& scene) {
        Ruta(scene, {30, 0, 100}, {30, 0, 200});
        ia = &CocheIA(scene, 0, {0, 0, 0});
    });
    // The target is ahead and to the right, so a car allowed to move would already be steering and
    // pushing by now.
    host->Step();
    EXPECT_FALSE(salida->GetSalidaPermitida());
    EXPECT_EQ(ia->empuje, 0.0f);
    EXPECT_EQ(ia->rueda_trasera_derecha->MotorTorque(), 0.0f);
    EXPECT_EQ(ia->rueda_delantera_izquierda->SteerAngle(), 0.0f);
    EXPECT_FLOAT_EQ(ia->rigidbody_car->Drag(), 0.15f);
    EXPECT_EQ(ia->layerMask, 768u);

    // Opens the start by hand instead of waiting for the procedure to do it.
    salida->salida_permitida = true;
    host->Step();
    host->Step();
    EXPECT_FLOAT_EQ(ia->empuje, 2000.0f) << "gear 0 at a standstill";
    // The driven wheel receives the whole push; it is not shared out between wheels.
    EXPECT_FLOAT_EQ(ia->rueda_trasera_izquierda->MotorTorque(), 2000.0f);
    EXPECT_GT(ia->rueda_delantera_derecha->SteerAngle(), 0.0f) << "target ahead to the right";
}

TEST_F(CochesIATest, CambiaAlSiguienteA30DelPuntoDeSuCarril) {
    struct Caso {
        Vec3 coche;
        bool cambia;
    };
    // WP_0 at (0, 0, 100) faces +z; the lane-2 point lies at (3.5, 0, 100).
    const Caso casos[] = {
        {{3.5f, 0, 70.5f}, true},   // 29.5 from the lane point
        {{3.5f, 0, 69.5f}, false},  // 30.5 from it
        {{-20, 0, 80}, false},      // 28.3 from the waypoint, 30.9 from the lane point
    };
    for (const Caso& c : casos) {
        ControlCocheIA* ia = nullptr;
        Waypoint* primero = nullptr;
        NuevaEscena([&](engine::Scene& scene) {
            primero = &Punto(scene, "WP_0", {0, 0, 100}).AddScript<Waypoint>();
            Waypoint& b = Punto(scene, "WP_1", {0, 0, 300}).AddScript<Waypoint>();
            primero->next = &b;
            b.next = primero;
            ia = &CocheIA(scene, 0, c.coche);
            ia->carril = 2;
        });
        // Makes sure the first frame has not already moved the car on to the next waypoint, so a
        // change seen below comes from the single call that follows.
        ASSERT_EQ(ia->active_waypoint, primero);
        ia->NavegacionIA();
        EXPECT_EQ(ia->active_waypoint != primero, c.cambia) << c.coche.x << "," << c.coche.z;
    }
}

TEST_F(CochesIATest, ObjetivoDetrasGiraDelTodoHaciaSuLado) {
    ControlCocheIA* ia = nullptr;
    Cargar([&](engine::Scene& scene) {
        // The target lies behind and to the left: the left turn is the shorter one.
        Ruta(scene, {-10, 0, -60}, {-10, 0, -200});
        ia = &CocheIA(scene, 0, {0, 0, 0});
    });
    salida->salida_permitida = true;
    // One direct tick, without a frame, so the result belongs to this car's logic alone.
    ia->Tick();
    EXPECT_TRUE(ia->maniobrar);
    // Full left lock: -1 on the input becomes -22 degrees on both front wheels.
    EXPECT_FLOAT_EQ(ia->input_giro, -1.0f);
    EXPECT_FLOAT_EQ(ia->rueda_delantera_izquierda->SteerAngle(), -22.0f);
    EXPECT_FLOAT_EQ(ia->rueda_delantera_derecha->SteerAngle(), -22.0f);
}

TEST_F(CochesIATest, CocheAtascadoVuelveAlWaypointSoloLejosDelPlayer) {
    struct Caso {
        float distancia_player;
        bool recolocado;
    };
    // The two distances lie either side of the limit. Near the player the car must stay put, stuck
    // or not.
    for (const Caso c : {Caso{450, true}, Caso{350, false}}) {
        ControlCocheIA* ia = nullptr;
        engine::SceneObject* p = nullptr;
        NuevaEscena([&](engine::Scene& scene) {
            Punto(scene, "GameLogic", {}).AddScript<GestionarSalida>().salida_permitida = true;
            p = &Punto(scene, "CochePlayer", {c.distancia_player, 0, 0});
            p->SetTag("Player");
            p->AddScript<ControlCochePlayer>();
            // The waypoint sits at height 2, which is why the car is expected at height 3, one
            // unit above it.
            Waypoint& a = Punto(scene, "WP_0", {0, 2, 100}).AddScript<Waypoint>();
            Waypoint& b = Punto(scene, "WP_1", {100, 2, 100}).AddScript<Waypoint>();
            a.next = &b;
            b.next = &a;
            ia = &CocheIA(scene, 0, {0, 0, 0});
        });
        // Four seconds and a bit standing still.
        for (int frame = 0; frame < 210; ++frame) {
            // Written before each call so that every one of them counts as standing still.
            ia->velocidad_rigidbody = 0.0f;
            ia->NavegacionIA();
        }
        const Vec3 posicion = ia->Object().Position();
        if (c.recolocado) {
            ExpectCerca(posicion, {0, 3, 100}, "1 above the waypoint");
            // The car started out facing +z and now looks along +x, the direction from WP_0 to
            // WP_1.
            ExpectCerca(ia->Object().Forward(), {1, 0, 0}, "turned along the route");
        } else {
            ExpectCerca(posicion, {0, 0, 0}, "left where it is");
        }
    }
}

TEST_F(CochesIATest, DragSegunDondeVaElPlayer) {
    struct Caso {
        float z_player;
        float drag;
    };
    // The divisor of 300 shifts with the player's lead: 40 ahead gives 340 and less drag, 40
    // behind gives 260 and more. At 100 behind it drops by 50, not 100, hence 250. All three
    // results stay above the 0.15 minimum, so the shift is visible.
    const Caso casos[] = {{40, 60.0f / 340}, {-40, 60.0f / 260}, {-100, 60.0f / 250}};
    for (const Caso& c : casos) {
        ControlCocheIA* ia = nullptr;
        NuevaEscena([&](engine::Scene& scene) {
            engine::SceneObject& p = Punto(scene, "CochePlayer", {0, 0, c.z_player});
            p.SetTag("Player");
            p.AddScript<ControlCochePlayer>().velocidad_rigidbody = 60.0f;
            Ruta(scene, {0, 0, 500}, {0, 0, 900});
            ia = &CocheIA(scene, 0, {0, 0, 0});
        });
        ia->velocidad_rigidbody = 60.0f;
        // Adjusts the divisor first; the next call divides the speed by it.
        ia->DragAproximacionCoches();
        ia->EstablecerDragIA();
        EXPECT_FLOAT_EQ(ia->rigidbody_car->Drag(), c.drag) << c.z_player;
    }
}

TEST_F(CochesIATest, FrenaAntesDeUnPuntoDeFrenadaSoloPorEncimaDe45) {
    struct Caso {
        float velocidad;
        float distancia_al_carril;
        bool punto_frenada;
        float drag;
    };
    // Braking needs all three: speed above 45, a marked waypoint and a lane point nearer than 50.
    // Rows two to four each miss one of them. The first row is within 50 of the lane point but not
    // of the waypoint, which shows which distance counts.
    const Caso casos[] = {
        {46, 49.9f, true, 1.0f},  // 50.02 from the waypoint itself
        {45, 49, true, 0.15f},
        {46, 51, true, 0.15f},
        {46, 49, false, 0.15f},
    };
    for (const Caso& c : casos) {
        ControlCocheIA* ia = nullptr;
        NuevaEscena([&](engine::Scene& scene) {
            Punto(scene, "GameLogic", {}).AddScript<GestionarSalida>().salida_permitida = true;
            // WP_0 faces +z; its lane-0 point lies 3.5 to the left, at (-3.5, 0, 100).
            Ruta(scene, {0, 0, 100}, {0, 0, 400});
            wp0->waypoint_punto_frenada = c.punto_frenada;
            ia = &CocheIA(scene, 0, {-3.5f, 0, 100 - c.distancia_al_carril});
            ia->carril = 0;
            // 46 / 1000 is far below the minimum, so without braking the drag is exactly 0.15 and
            // the 1.0 of braking stands out.
            ia->SetDivisorDrag(1000);
        });
        ia->velocidad_rigidbody = c.velocidad;
        // Navigation raises the braking flag that the drag step below reads.
        ia->NavegacionIA();
        ia->EstablecerDragIA();
        EXPECT_FLOAT_EQ(ia->rigidbody_car->Drag(), c.drag)
            << c.velocidad << " m/s, " << c.distancia_al_carril << " from the lane point";
    }
}

TEST_F(CochesIATest, FrenarSeMantieneMientrasManiobra) {
    ControlCocheIA* ia = nullptr;
    Cargar([&](engine::Scene& scene) {
        // At about 40 the waypoint is near enough for braking (under 50) but too far for the car
        // to move on to the next one (under 30).
        Ruta(scene, {0, 0, 40}, {0, 0, 400});
        wp0->waypoint_punto_frenada = true;
        ia = &CocheIA(scene, 0, {0, 0, 0});
    });
    ia->velocidad_rigidbody = 50.0f;
    ia->NavegacionIA();
    ASSERT_TRUE(ia->frenar);
    // Spun round: the target is behind now, and the braking holds.
    ia->Object().SetRotation(engine::math::Euler(0, 180, 0));
    // Speed and distance are unchanged; just the heading differs. Manoeuvring must not clear the
    // flag set by the earlier call.
    ia->NavegacionIA();
    EXPECT_TRUE(ia->maniobrar);
    EXPECT_TRUE(ia->frenar);
}

TEST_F(CochesIATest, AproximacionAlPlayer) {
    struct Caso {
        Vec3 player;
        float velocidad;
        float velocidad_player;
        bool delante;
        float drag;
    };
    // With a player ahead and slower, drag is (closing speed + 3) / distance. When he is faster or
    // behind, the term is dropped and the minimum remains. A player seen by the rays at 4 units
    // gives 5.0 even at equal speed.
    const Caso casos[] = {
        {{0, 0, 4}, 20, 20, true, 5.0f},      // right behind him, seen by the rays
        {{0, 0, 10}, 22, 20, false, 0.5f},    // (2 + 3) / 10, closing in his lane
        {{0, 0, 10}, 20, 22, false, 0.15f},   // he is faster
        {{0, 0, -10}, 22, 20, false, 0.15f},  // he is behind
    };
    for (const Caso& c : casos) {
        ControlCocheIA* ia = nullptr;
        NuevaEscena([&](engine::Scene& scene) {
            engine::SceneObject& p = Punto(scene, "CochePlayer", c.player);
            p.SetTag("Player");
            p.AddScript<ControlCochePlayer>().velocidad_rigidbody = c.velocidad_player;
            Ruta(scene, {0, 0, 500}, {0, 0, 900});
            ia = &CocheIA(scene, 0, {0, 0, 0});
            ia->SetDivisorDrag(1000);
        });
        ia->velocidad_rigidbody = c.velocidad;
        // What the rays and the distance check would have found is written in by hand, so the drag
        // step is tested alone. The distance has no sign, so whether he is behind has to come from
        // the positions.
        ia->player_delante = c.delante;
        ia->distancia_al_player = glm::length(c.player);
        ia->EstablecerDragIA();
        EXPECT_FLOAT_EQ(ia->rigidbody_car->Drag(), c.drag) << c.player.z << " ahead";
    }
}

TEST_F(CochesIATest, ElCocheQueGolpeaAlPlayerPierdeEmpujeYAgarreUnSegundo) {
    std::vector<ControlCocheIA*> coches;
    Cargar([&](engine::Scene& scene) {
        Ruta(scene, {0, 0, 500}, {0, 0, 900});
        // Four cars 10 apart, tagged Player_IA_0 to Player_IA_3, so the test can also show that
        // the three cars not hit are unaffected.
        for (int i = 0; i < 4; ++i) {
            ControlCocheIA& ia = CocheIA(scene, i, {10.0f * i, 0, 0});
            CurvaDeFriccion& curva = ia.Object().AddScript<CurvaDeFriccion>();
            curva.forward_friction_stiffness_factor = 1.2f;
            curva.sideways_friction_stiffness_factor = 1.4f;
            ParametrosCocheIA& parametros = ia.Object().AddScript<ParametrosCocheIA>();
            // The wheels, the curve and the link from the effects script are wired up before the
            // first frame; a parameter script that begins without them logs a warning.
            parametros.wheel_collider_delantero_derecho = ia.rueda_delantera_derecha;
            parametros.wheel_collider_delantero_izquierdo = ia.rueda_delantera_izquierda;
            parametros.wheel_collider_trasero_derecho = ia.rueda_trasera_derecha;
            parametros.wheel_collider_trasero_izquierdo = ia.rueda_trasera_izquierda;
            parametros.curva_de_friccion = &curva;
            EfectosCocheIA& efectos = ia.Object().AddScript<EfectosCocheIA>();
            efectos.script_parametros_coche_ia = &parametros;
            coches.push_back(&ia);
        }
    });
    salida->salida_permitida = true;
    // Plays the part of a collision: the flag says that there is an impact, the tag says with
    // which car.
    colisionador->impactando_con_ia = true;
    colisionador->tag_player_ia = "Player_IA_3";
    host->Step();
    host->Step();
    for (ControlCocheIA* ia : coches) {
        const bool golpeado = ia->Object().Tag() == "Player_IA_3";
        // Comparing two booleans tests both directions at once: the car that was hit has no push,
        // and the others must have some.
        EXPECT_EQ(ia->empuje == 0.0f, golpeado) << ia->Object().Tag();
        EXPECT_EQ(ia->rueda_trasera_izquierda->SidewaysFriction().stiffness == 0.0f, golpeado)
            << ia->Object().Tag();
        EXPECT_EQ(ia->rueda_delantera_derecha->ForwardFriction().stiffness == 0.0f, golpeado)
            << ia->Object().Tag();
    }
    // The impact second is over: the asphalt grip comes back though the surface stayed the same.
    colisionador->impactando_con_ia = false;
    host->Step();
    host->Step();
    for (ControlCocheIA* ia : coches) {
        EXPECT_GT(ia->empuje, 0.0f) << ia->Object().Tag();
        // Asphalt raises the sideways factor by a tenth, 1.4 × 1.1 = 1.54, and leaves the forward
        // factor at 1.2.
        EXPECT_FLOAT_EQ(ia->rueda_trasera_izquierda->SidewaysFriction().stiffness, 1.4f * 1.1f)
            << ia->Object().Tag();
        EXPECT_FLOAT_EQ(ia->rueda_trasera_izquierda->ForwardFriction().stiffness, 1.2f)
            << ia->Object().Tag();
    }
}

TEST_F(CochesIATest, RigidezPorSuperficieYMuelleDeLaRuedaDelanteraDerecha) {
    ParametrosCocheIA* parametros = nullptr;
    std::vector<engine::WheelCollider*> ruedas;
    Cargar([&](engine::Scene& scene) {
        engine::SceneObject& coche = Punto(scene, "PlayerIA", {});
        coche.AddComponent<engine::RigidBody>(1000.0f).SetKinematic(true);
        CurvaDeFriccion& curva = coche.AddScript<CurvaDeFriccion>();
        curva.forward_friction_stiffness_factor = 2.0f;
        curva.sideways_friction_stiffness_factor = 3.0f;
        curva.sideways_friction_extremum_slip = 0.25f;
        for (int i = 0; i < 4; ++i) {
            auto& rueda = scene.CreateObject("Rueda", &coche).AddComponent<engine::WheelCollider>();
            // Each wheel gets a different spring, 20000 to 23000 with targets from 0.3 to 0.6, so
            // that it is clear which one is copied.
            rueda.SetSuspensionSpring({20000.0f + 1000.0f * i, 100.0f, 0.3f + 0.1f * i});
            ruedas.push_back(&rueda);
        }
        parametros = &coche.AddScript<ParametrosCocheIA>();
        // Wheel 0 is the front right one, and its spring is the one all four should end up with.
        parametros->wheel_collider_delantero_derecho = ruedas[0];
        parametros->wheel_collider_delantero_izquierdo = ruedas[1];
        parametros->wheel_collider_trasero_derecho = ruedas[2];
        parametros->wheel_collider_trasero_izquierdo = ruedas[3];
        parametros->curva_de_friccion = &curva;
        parametros->suspension_damper = 3000.0f;
        parametros->altura_suspension = 0.25f;
        parametros->altura_centro_de_masa = -0.4f;
        parametros->factor_stiffness_friccion_frontal_superficies_deslizantes = 0.5f;
        parametros->factor_stiffness_friccion_lateral_superficies_deslizantes = 0.25f;
    });
    for (engine::WheelCollider* r : ruedas) {
        // Spring 20000 and target 0.3 come from wheel 0, while the damper of 3000 replaces the 100
        // that each wheel had.
        EXPECT_EQ(r->SuspensionSpring(), (engine::SuspensionSpring{20000.0f, 3000.0f, 0.3f}));
        EXPECT_FLOAT_EQ(r->SuspensionDistance(), 0.25f);
        EXPECT_FLOAT_EQ(r->SidewaysFriction().extremum_slip, 0.25f);
        EXPECT_FLOAT_EQ(r->ForwardFriction().stiffness, 2.0f);
    }
    EXPECT_FLOAT_EQ(parametros->rigidbody_car->CenterOfMass().y, -0.4f);

    struct Caso {
        int efecto;
        TipoSuperficie superficie;
        float forward;
        float sideways;
    };
    // Base factors are 2 forward and 3 sideways. With effect 0, snow gives 3 × 0.7 = 2.1, asphalt
    // 3 × 1.1 = 3.3 and earth 3; the two base surfaces give 2 × 0.5 = 1 and 3 × 0.25 = 0.75.
    // Effect 1 removes all grip. Effect 2 expects the values of the row before it, 0 after effect
    // 1 and 1 / 0.75 after base_tierra, so the rows must keep their order.
    const Caso casos[] = {
        {0, TipoSuperficie::nieve, 2.0f, 2.1f},        {0, TipoSuperficie::asfalto, 2.0f, 3.3f},
        {0, TipoSuperficie::tierra, 2.0f, 3.0f},       {0, TipoSuperficie::base_nieve, 1.0f, 0.75f},
        {1, TipoSuperficie::asfalto, 0.0f, 0.0f},      {2, TipoSuperficie::nieve, 0.0f, 0.0f},
        {0, TipoSuperficie::base_tierra, 1.0f, 0.75f}, {2, TipoSuperficie::asfalto, 1.0f, 0.75f},
    };
    for (const Caso& c : casos) {
        parametros->EstablecerParametrosWheelColliders(c.efecto, c.superficie);
        for (engine::WheelCollider* r : ruedas) {
            EXPECT_FLOAT_EQ(r->ForwardFriction().stiffness, c.forward) << c.efecto;
            EXPECT_FLOAT_EQ(r->SidewaysFriction().stiffness, c.sideways) << c.efecto;
            EXPECT_FLOAT_EQ(r->SidewaysFriction().extremum_slip, 0.25f) << "the curve stays";
        }
    }
}

TEST_F(CochesIATest, UnaPlantillaIncompletaAvisaYNoRompeNada) {
    std::vector<std::string> avisos;
    // Keeps warnings alone. The callback refers to a local vector, so it has to be removed before
    // the test ends.
    const int oyente = engine::Log::AddListener([&](engine::LogLevel nivel, const std::string& l) {
        if (nivel == engine::LogLevel::Warning) {
            avisos.push_back(l);
        }
    });
    ControlCocheIA* ia = nullptr;
    // The car has no body, wheels or ray points, names a waypoint that does not exist and has a
    // divisor for gear 0 alone. Each gap should cost one warning and no crash.
    Cargar([&](engine::Scene& scene) {
        engine::SceneObject& coche = Punto(scene, "PlayerIA", {});
        coche.SetTag("Player_IA_0");
        ia = &coche.AddScript<ControlCocheIA>();
        ia->waypoint_string = "NO_EXISTE";
        ia->array_marchas = {2.0f};
        coche.AddScript<ParametrosCocheIA>();
        coche.AddScript<EfectosCocheIA>();
    });
    salida->salida_permitida = true;
    for (int frame = 0; frame < 100; ++frame) {
        // Set again before every frame so that the car stays in a gear above 0.
        ia->velocidad_rigidbody = 60.0f;  // into gears the template does not have
        host->Step();
    }
    engine::Log::RemoveListener(oyente);
    EXPECT_EQ(ia->empuje, 0.0f) << "no divisor for this gear: no drive";
    const auto contiene = [&](const char* texto) {
        return std::ranges::count_if(
            avisos, [&](const std::string& l) { return l.find(texto) != std::string::npos; });
    };
    // Exactly one line after 100 frames proves two things: the problem is reported, and the report
    // is not repeated each frame.
    EXPECT_EQ(contiene("NO_EXISTE"), 1);
    EXPECT_EQ(contiene("gear divisors"), 1);
    EXPECT_EQ(contiene("forward ray points"), 1);
    EXPECT_EQ(contiene("no rigid body"), 1);
    EXPECT_EQ(contiene("lacks its body, a wheel or its friction curves"), 1);
}

}  // namespace
}  // namespace rally
