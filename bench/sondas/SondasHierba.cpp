// The ground beside the road: the car put on it beside a stage, standing, facing along the
// road, full throttle for 4 s on the keys; then the keyboard driver heads back to the road.
#include <cmath>
#include <cstdio>
#include <string>

#include "bench/sondas/Sondas.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelHit.h"
#include "game/names/Nombres.h"
#include "tests/scenario/ConductorTeclado.h"

namespace sondas {

// Measures how car 0 pulls away on the ground beside the road in four stages, and how long it then
// takes to get back. Each stage gets a fresh store, reset globals and its own runtime; the car is
// moved off the road once the start is allowed, accelerates with an injected key, and is then
// steered by the keyboard driver until it nears the road's middle line. The keys and the active
// store are global, so both are cleared before the next stage.
void TablaHierba() {
    std::printf("\nOff the road beside a stage, car 0: full throttle from a standstill\n");
    std::printf(
        "stage                              km/h after 2 s        after 4 s             "
        "back on the road after\n");
    for (const char* escena : {"RALLY_0_ETAPA_1_GRAN_BRETANA", "RALLY_2_ETAPA_1_MEXICO",
                               "RALLY_4_ETAPA_1_CORCEGA", "RALLY_7_ETAPA_1_SUECIA"}) {
        auto store = engine::PreferencesStore::Open(":memory:");
        engine::PreferencesStore::SetActive(store.get());
        engine::Input::Reset();
        rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
        rally::Herramientas::cargando_escena = false;
        rally::VariablesGlobales::coche_seleccionado = 0;
        rally::VariablesGlobales::categoria_seleccionada = rally::Categoria::A3;
        // The keys must be the only driver here.
        content::SetPilotoAutomatico(false);
        {
            engine::Runtime runtime;
            engine::HeadlessHost host(runtime, 0.02f);
            content::RegisterContent(runtime);
            runtime.GetLoader().Load(escena);
            host.Step();
            engine::Scene& scene = runtime.ActiveScene();
            auto* salida = scene.FindScript<rally::GestionarSalida>();
            const auto& road = scene.Find(content::track_names::kTrack)
                                   ->GetComponent<content::TrackInfo>()
                                   ->Road();
            engine::SceneObject* car = scene.FindWithTag(rally::nombres::kTagPlayer);
            auto* body = car->GetComponent<engine::RigidBody>();
            // Waiting before the move keeps the countdown out of the 2 s and 4 s figures.
            host.RunUntil([&] { return salida->salida_permitida; }, 15.0f);
            const auto s = road.At(400.0f);
            // Placed 25 m to the right of the road's line and 1.5 m up, so that it drops onto the
            // ground; the second that follows lets it land and settle before the throttle.
            body->Teleport(s.position + 25.0f * s.right + engine::Vec3(0.0f, 1.5f, 0.0f),
                           engine::math::LookRotation(s.forward));
            host.RunFor(1.0f);
            // Tag of the ground under the first wheel found, which speaks for the whole car; "air"
            // when that wheel touches nothing.
            auto Suelo = [&] {
                engine::WheelHit hit;
                const auto* rueda = car->GetComponentInChildren<engine::WheelCollider>();
                return rueda != nullptr && rueda->GetGroundHit(hit) && hit.collider != nullptr
                           ? hit.collider->Object().Tag()
                           : std::string("air");
            };
            engine::Input::InjectKey(engine::Key::Up, true);
            host.RunFor(2.0f);
            // From m/s to km/h: 10 m/s prints 36.0.
            const float a2 = glm::length(body->Velocity()) * 3.6f;
            const std::string suelo = Suelo();
            host.RunFor(2.0f);
            const float a4 = glm::length(body->Velocity()) * 3.6f;
            const std::string suelo8 = Suelo();
            const conductor_teclado::Conductor conductor{road, *car};
            // Negative means not back yet: it keeps the loop going, and is printed as -1.0 when
            // the time runs out.
            float vuelta = -1.0f;
            // 750 steps of 0.02 s, so 15 simulated seconds at most.
            for (int frame = 0; frame < 50 * 15 && vuelta < 0.0f; ++frame) {
                // The driver decides on every fifth step, ten times per simulated second; the keys
                // stay as they are in between.
                if (frame % 5 == 0) {
                    conductor.Decidir(glm::length(body->Velocity()));
                }
                host.Step();
                const auto& m =
                    road.Samples()[static_cast<size_t>(road.NearestSample(car->Position()))];
                // The offset projected on the road's right vector is the sideways distance, so
                // being ahead of or behind the nearest sample does not count.
                if (std::abs(glm::dot(car->Position() - m.position, m.right)) < 3.0f) {
                    vuelta = static_cast<float>(frame) * 0.02f;
                }
            }
            std::printf("%-34s %5.1f on %-11s %5.1f on %-11s %5.1f s\n", escena, a2, suelo.c_str(),
                        a4, suelo8.c_str(), vuelta);
        }
        rally::Herramientas::cargando_escena = false;
        engine::Input::Reset();
        engine::PreferencesStore::SetActive(nullptr);
    }
}

}  // namespace sondas
