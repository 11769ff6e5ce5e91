/*
 * Builds a small drivable scene for car tests. The constructor stores the chosen car and control
 * scheme in the game's globals, registers the content, creates ground, cameras, controls and car
 * in one batch, and then keeps pointers to the car's components. A test holds or releases keys,
 * advances time with Frames or Segundos, and reads the result through Velocidad, Kmh or the public
 * pointers.
 */
#pragma once

#include <string>

#include "content/Content.h"
#include "content/cameras/CamarasCarrera.h"
#include "content/cars/CochesPlayer.h"
#include "content/controls/ControlesCarrera.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/PreferencesStore.h"
#include "game/names/Nombres.h"
#include "game/state/VariablesGlobales.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/EfectosCoche.h"
#include "game/vehicle/ParametrosCoche.h"
#include "tests/support/EstadoLimpio.h"

namespace coche_test {

using engine::Vec3;

// A flat test ground (its top at y = 0) with the race scene's controls and cameras, and a real
// player car from its template, driven headless at 50 frames a second through the on-screen
// controls (the keys bound to them).
class PistaPrueba {
  public:
    explicit PistaPrueba(const std::string& tag_suelo = "Asfalto", int indice_coche = 0,
                         int esquema = 0)
        : host(runtime, 0.02f) {
        // The globals are set before any object is created, so scripts that read them as they
        // start find the chosen scheme and car.
        rally::VariablesGlobales::SetControlSeleccionadoGuardado(
            static_cast<rally::EsquemaControl>(esquema));
        rally::VariablesGlobales::coche_seleccionado = indice_coche;
        content::RegisterContent(runtime);
        engine::Scene& scene = Scene();
        scene.BeginBatch();
        // The car is placed at the origin, which leaves it 8100 units of ground towards +z and 300
        // in each other direction.
        Suelo(tag_suelo, -300.0f, 300.0f, -300.0f, 8100.0f);
        camaras = content::ConstruirCamarasCarrera(scene);
        gamelogic = &scene.CreateObject("GameLogic");
        controles = content::ConstruirControlesCarrera(scene, *gamelogic);
        const auto* plantilla = runtime.GetAssets().Load<engine::ObjectTemplate>(
            content::RutaCochePlayer(indice_coche));
        coche = &scene.Instantiate(*plantilla, Vec3(0.0f, 0.05f, 0.0f), engine::math::Identity());
        scene.EndBatch();
        control = coche->GetComponent<rally::ControlCochePlayer>();
        efectos = coche->GetComponent<rally::EfectosCoche>();
        parametros = coche->GetComponent<rally::ParametrosCoche>();
        body = coche->GetComponent<engine::RigidBody>();
    }

    engine::Scene& Scene() { return runtime.ActiveScene(); }

    // Flat ground at y = 0 over x0..x1, z0..z1: one quad of two triangles, as the roads are.
    void Suelo(const std::string& tag, float x0, float x1, float z0, float z1) {
        engine::SceneObject& suelo = Scene().CreateObject("Suelo" + tag);
        suelo.SetTag(tag);
        // The triangles 0-2-1 and 0-3-2 share the diagonal from corner 0 to corner 2. Their order
        // makes both face +y as long as x0 < x1 and z0 < z1; swapping one pair of bounds would
        // turn the ground over.
        suelo.AddComponent<engine::MeshCollider>(
            std::vector<Vec3>{{x0, 0.0f, z0}, {x1, 0.0f, z0}, {x1, 0.0f, z1}, {x0, 0.0f, z1}},
            std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
    }

    void Pulsar(engine::Key key, bool down) { engine::Input::InjectKey(key, down); }
    void Acelerar(bool b) { Pulsar(engine::Key::Up, b); }
    void Frenar(bool b) { Pulsar(engine::Key::Down, b); }
    void Izquierda(bool b) { Pulsar(engine::Key::Left, b); }
    void Derecha(bool b) { Pulsar(engine::Key::Right, b); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            host.Step();
        }
    }
    // The factor 50 matches the host's step of 0.02 s, and the two must change together. Adding
    // 0.5 before the cast rounds to the nearest frame: 1.25 s gives 62.5 + 0.5 = 63 frames.
    void Segundos(float s) { Frames(static_cast<int>(s * 50.0f + 0.5f)); }
    // Reads through control, so the car's template must carry a ControlCochePlayer.
    float Velocidad() const { return control->velocidad_rigidbody; }
    float Kmh() const { return control->velocidad_rigidbody * 3.6f; }

  private:
    // Members are built in the order they are declared and destroyed in reverse, so this one
    // exists before the runtime and outlives it. The host takes the runtime in its constructor and
    // has to stay below it for the same reason.
    rally_test::EstadoLimpio estado_;

  public:
    engine::Runtime runtime;
    engine::HeadlessHost host;
    content::CamarasCarrera camaras;
    content::ControlesCarrera controles;
    // These pointers own nothing; the constructor fills them once the scene has been built.
    engine::SceneObject* gamelogic = nullptr;
    engine::SceneObject* coche = nullptr;
    rally::ControlCochePlayer* control = nullptr;
    rally::EfectosCoche* efectos = nullptr;
    rally::ParametrosCoche* parametros = nullptr;
    engine::RigidBody* body = nullptr;
};

}  // namespace coche_test
