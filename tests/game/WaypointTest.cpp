/*
 * Checks how a waypoint settles when its scene starts: it drops onto road surfaces, turns towards
 * its successor and provides the frame in which lane offsets are measured. Each test passes
 * NuevaEscena a function that builds the scene, keeps pointers to the waypoints it made, and
 * inspects them after one host step. The pointers belong to the scene, so they are good only until
 * the next call to NuevaEscena.
 */
#include "game/ai/Waypoint.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/ConduccionIA.h"
#include "tests/game/ExpectCerca.h"

namespace rally {
namespace {

using engine::Vec3;

class WaypointTest : public ::testing::Test {
  protected:
    // A fresh runtime for the next scene: one case of a table each.
    void NuevaEscena(const std::function<void(engine::Scene&)>& construir) {
        // The host was built on the runtime, so it must be destroyed first.
        host.reset();
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        host = std::make_unique<engine::HeadlessHost>(*runtime, 0.02f);
        runtime->GetLoader().Register("RUTA", construir);
        runtime->GetLoader().Load("RUTA");
        // One step is enough for the waypoints to take their final position and rotation, which
        // the tests read straight after.
        host->Step();
    }

    // The position is set before the caller adds a script, so the script starts out in its proper
    // place.
    static engine::SceneObject& Punto(engine::Scene& scene, const std::string& nombre,
                                      const Vec3& posicion) {
        engine::SceneObject& objeto = scene.CreateObject(nombre);
        objeto.SetPosition(posicion);
        return objeto;
    }

    // Declared before host so that it is destroyed after it, the same order NuevaEscena follows.
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::HeadlessHost> host;
};

TEST_F(WaypointTest, WaypointsSeApoyanSoloEnLaCarretera) {
    struct Caso {
        const char* etiqueta;
        float altura_final;
    };
    // The ground box is centred at 1.8 and is 1 high, so its top is at 2.3, where a waypoint on
    // road ends up. "BaseTierra" contains "Tierra" but does not count as road: the waypoint keeps
    // its height of 5, as it does with no ground at all.
    const Caso casos[] = {{"Asfalto", 2.3f},
                          {"Tierra", 2.3f},
                          {"Nieve", 2.3f},
                          {"BaseTierra", 5.0f},
                          {nullptr, 5.0f}};
    for (const Caso& c : casos) {
        Waypoint* a = nullptr;
        NuevaEscena([&](engine::Scene& scene) {
            if (c.etiqueta != nullptr) {
                engine::SceneObject& suelo = Punto(scene, "Suelo", {0, 1.8f, 0});
                suelo.SetTag(c.etiqueta);
                suelo.AddComponent<engine::BoxCollider>(Vec3(200, 1, 200));
            }
            a = &Punto(scene, "WP_0", {0, 5, 0}).AddScript<Waypoint>();
            Waypoint& b = Punto(scene, "WP_1", {20, 5, 0}).AddScript<Waypoint>();
            // The two points form a loop so that each has a successor.
            a->next = &b;
            b.next = a;
        });
        // The pointer is filled in by the scene function, so this also confirms that the scene was
        // built.
        ASSERT_NE(a, nullptr);
        EXPECT_NEAR(a->Object().Position().y, c.altura_final, 1e-3f)
            << (c.etiqueta ? c.etiqueta : "no ground");
    }
}

TEST_F(WaypointTest, MiraAlSiguienteConSusCarrilesAIzquierdaYDerecha) {
    Waypoint* a = nullptr;
    Waypoint* b = nullptr;
    NuevaEscena([&](engine::Scene& scene) {
        a = &Punto(scene, "WP_0", {0, 0, 0}).AddScript<Waypoint>();
        b = &Punto(scene, "WP_1", {20, 0, 0}).AddScript<Waypoint>();
        a->next = b;
        b->next = a;
    });
    ExpectCerca(a->Object().Forward(), {1, 0, 0}, "faces its successor");
    ExpectCerca(b->Object().Forward(), {-1, 0, 0}, "the two-point loop closes back");
    EXPECT_EQ(a->ActivarSiguienteWaypoint(), b);
    EXPECT_EQ(b->ActivarSiguienteWaypoint(), a);
    const auto carril = [&](int c) {
        // The lane offset is local to the waypoint. Facing +x, its left is +z, so lane 0 lands at
        // z = 3.5 and lane 2 at z = -3.5.
        return a->Object().TransformPoint(ConduccionIA::DesplazamientoCarril(c));
    };
    ExpectCerca(carril(0), {0, 0, 3.5f}, "lane 0, to its left");
    ExpectCerca(carril(2), {0, 0, -3.5f}, "lane 2, to its right");
}

TEST_F(WaypointTest, ElGiroHaciaUnSiguienteMasAltoNoInclinaLosCarriles) {
    Waypoint* a = nullptr;
    NuevaEscena([&](engine::Scene& scene) {
        a = &Punto(scene, "WP_0", {0, 0, 0}).AddScript<Waypoint>();
        Waypoint& b = Punto(scene, "WP_1", {0, 6, 30}).AddScript<Waypoint>();
        a->next = &b;
        b.next = a;
    });
    // Rising 6 over 30 gives a forward y of about 0.196. Only pitch is wanted: any roll would lift
    // one outer lane and sink the other.
    EXPECT_GT(a->Object().Forward().y, 0.1f) << "pitched up towards its successor";
    EXPECT_NEAR(a->Object().Right().y, 0.0f, 1e-4f) << "the lane axis stays level";
}

TEST_F(WaypointTest, WaypointSinSiguienteAvisaYSeQuedaComoEstaba) {
    std::vector<std::string> lineas;
    // The listener holds a reference to lineas, so it is removed before that vector goes out of
    // scope.
    const int oyente = engine::Log::AddListener(
        [&](engine::LogLevel, const std::string& linea) { lineas.push_back(linea); });
    Waypoint* suelto = nullptr;
    const engine::Quat giro = engine::math::Euler(0, 30, 0);
    NuevaEscena([&](engine::Scene& scene) {
        engine::SceneObject& o = Punto(scene, "WP_SUELTO", {1, 7, 2});
        o.SetRotation(giro);
        suelto = &o.AddScript<Waypoint>();
    });
    engine::Log::RemoveListener(oyente);
    int avisos = 0;
    for (const std::string& l : lineas) {
        // Both the message and the object's name must be in the line, so unrelated log output does
        // not count and the warning has to say which waypoint it means.
        if (l.find("This waypoint is not connected, you need to set the next waypoint!") !=
                std::string::npos &&
            l.find("WP_SUELTO") != std::string::npos) {
            ++avisos;
        }
    }
    EXPECT_EQ(avisos, 1);
    ExpectCerca(suelto->Object().Position(), {1, 7, 2}, "not moved");
    EXPECT_LT(engine::math::Angle(suelto->Object().Rotation(), giro), 0.01f) << "not turned";
}

}  // namespace
}  // namespace rally
