/*
 * Builds a flat test track in code: a floor, a ring of linked waypoints, a sun and camera, and up
 * to nine computer cars lined up behind the first waypoint. One ellipse formula places the
 * waypoints, the grid and the camera, so changing its radii moves them together. The floor and
 * route are laid before the cars are instantiated, and the caller gets their driver scripts in
 * grid order.
 */
#include "content/aicars/OvaloPruebasIA.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/aicars/CochesIA.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/ControlCocheIA.h"
#include "game/ai/Waypoint.h"
#include "game/names/Nombres.h"
#include "game/race/GestionarSalida.h"

namespace content {
namespace {

using engine::Vec3;

constexpr float kRadio = 90.0f;
constexpr float kAlargamiento = 1.8f;

// The angle starts on +x and grows towards +z: waypoint 0 is (90, 0.3, 0) and waypoint 6, a
// quarter turn on, is (0, 0.3, 162). The route leaves waypoint 0 along +z, so the grid extends
// back towards -z.
Vec3 PuntoOvalo(int i) {
    const float a = 2.0f * engine::math::kPi * static_cast<float>(i) / kWaypointsOvalo;
    return {kRadio * std::cos(a), 0.3f, kAlargamiento * kRadio * std::sin(a)};
}

// The two ends of the oval are its corners; the waypoints that lead into them are braking
// points.
bool PuntoFrenada(int i) {
    // The remainder folds both halves of the lap onto one: with 24 waypoints this picks 4, 5, 16
    // and 17, just before the tips at 6 and 18.
    const int fase = i % (kWaypointsOvalo / 2);
    return fase == 4 || fase == 5;
}

void Ruta(engine::Scene& scene) {
    engine::SceneObject& ruta = scene.CreateObject("Waypoints");
    std::vector<rally::Waypoint*> puntos;
    for (int i = 0; i < kWaypointsOvalo; ++i) {
        engine::SceneObject& punto = scene.CreateObject("Waypoint_" + std::to_string(i), &ruta);
        punto.SetPosition(PuntoOvalo(i));
        puntos.push_back(&punto.AddScript<rally::Waypoint>());
    }
    // Linking needs a second pass because a waypoint points at the next one, which must already
    // exist; the modulo sends 23 back to 0 and closes the lap.
    for (int i = 0; i < kWaypointsOvalo; ++i) {
        puntos[static_cast<std::size_t>(i)]->next =
            puntos[static_cast<std::size_t>((i + 1) % kWaypointsOvalo)];
        puntos[static_cast<std::size_t>(i)]->waypoint_punto_frenada = PuntoFrenada(i);
    }
}

// Grey asphalt to look at, the sun, and a camera above the grid looking along the first straight.
void Vista(engine::Scene& scene, engine::SceneObject& suelo) {
    engine::SceneObject& superficie = scene.CreateObject("Superficie", &suelo);
    // The floor's centre is at y -0.5, so this puts the drawn plane at world y 0.
    superficie.SetLocalPosition({0.0f, 0.5f, 0.0f});
    superficie.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Plane(600.0f, 800.0f)),
        std::make_shared<engine::Material>(engine::Color{0.35f, 0.35f, 0.37f}));
    engine::SceneObject& sol = scene.CreateObject("Sol");
    sol.SetEulerAngles({50.0f, -30.0f, 0.0f});
    sol.AddComponent<engine::Light>();
    engine::SceneObject& camara = scene.CreateObject("Camara");
    camara.SetPosition(PuntoOvalo(0) + Vec3(-18.0f, 9.0f, -62.0f));
    camara.LookAt(PuntoOvalo(0) + Vec3(0.0f, 0.0f, -20.0f));
    camara.AddComponent<engine::Camera>();
}

}  // namespace

std::vector<rally::ControlCocheIA*> OvaloPruebasIA::Construir(engine::Scene& scene, int coches,
                                                              int divisor_drag) {
    scene.CreateObject(rally::nombres::kGameLogic)
        .AddScript<rally::GestionarSalida>()
        .salida_permitida = true;
    engine::SceneObject& suelo = scene.CreateObject("Suelo");
    suelo.SetTag(rally::nombres::kAsfalto);
    suelo.SetPosition({0.0f, -0.5f, 0.0f});
    suelo.AddComponent<engine::BoxCollider>(Vec3(600.0f, 1.0f, 800.0f));
    Vista(scene, suelo);
    Ruta(scene);

    std::vector<rally::ControlCocheIA*> control;
    const Vec3 inicio = PuntoOvalo(0) + Vec3(0.0f, 0.2f, -30.0f);
    // A negative count gives an empty list; 12 is cut to nine.
    for (int i = 0; i < std::clamp(coches, 0, kMaximoCochesOvalo); ++i) {
        // Three columns 4 apart, rows 8 apart going back: car 4 has column 1 and row 1, so it
        // stands at (90, 0.5, -38).
        const Vec3 sitio = inicio + Vec3(4.0f * static_cast<float>(i % 3) - 4.0f, 0.0f,
                                         -8.0f * static_cast<float>(i / 3));
        // Cars 7 and 8 reuse liveries 0 and 1, while their tags still follow the grid index.
        const engine::ObjectTemplate plantilla(RutaCocheIA(i % kNumeroCochesIA),
                                               [i](engine::Scene& s) -> engine::SceneObject& {
                                                   return ConstruirCocheIA(s, i % kNumeroCochesIA);
                                               });
        engine::SceneObject& coche = scene.Instantiate(plantilla, sitio, engine::math::Identity());
        coche.SetTag(rally::nombres::TagCoche(i + 1));
        auto* ia = coche.GetComponent<rally::ControlCocheIA>();
        ia->engine_torque = 2000;
        ia->carril = i % 3;
        // From 243 the ninth car gets 163; a full grid needs a start above 80 to keep the divisors
        // positive.
        ia->SetDivisorDrag(divisor_drag - 10 * i);
        control.push_back(ia);
    }
    return control;
}

void OvaloPruebasIA::Registrar(engine::SceneLoader& loader) {
    loader.Register(kEscenaOvaloPruebasIA,
                    [](engine::Scene& scene) { Construir(scene, kMaximoCochesOvalo, 243); });
}

}  // namespace content
