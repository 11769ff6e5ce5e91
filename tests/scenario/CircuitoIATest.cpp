#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/aicars/CochesIA.h"
#include "content/scenes/RaceScenes.h"
#include "content/track/TrackNames.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "game/ai/ControlCocheIA.h"
#include "game/ai/Waypoint.h"
#include "game/race/GestionarSalida.h"

namespace rally {
namespace {

namespace names = content::track_names;

// The first circuit with its route driven by the scripts and the nine computer cars on the
// grid, released at once and with no player: the field on its own.
class CircuitoIATest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = engine::PreferencesStore::Open(":memory:");
        engine::PreferencesStore::SetActive(store.get());
        content::RegisterContent(runtime);
    }
    void TearDown() override { engine::PreferencesStore::SetActive(nullptr); }

    // The route's waypoints in order, each with its script, closed into a loop.
    static std::vector<Waypoint*> Ruta(engine::Scene& scene) {
        std::vector<Waypoint*> ruta;
        engine::SceneObject* padre = scene.Find(names::kWaypoints);
        for (int i = 0; padre != nullptr && i < padre->ChildCount(); ++i) {
            engine::SceneObject* punto =
                padre->FindChild(names::kWaypointPrefix + std::to_string(i));
            if (punto == nullptr) {
                continue;
            }
            Waypoint* propio = punto->GetComponent<Waypoint>();
            ruta.push_back(propio != nullptr ? propio : &punto->AddScript<Waypoint>());
        }
        for (std::size_t i = 0; i < ruta.size(); ++i) {
            if (ruta[i]->next == nullptr) {
                ruta[i]->next = ruta[(i + 1) % ruta.size()];
            }
        }
        return ruta;
    }

    // A waypoint from which the road turns sharply within the next two is a braking point,
    // unless the circuit marks its own.
    static void PuntosDeFrenada(const std::vector<Waypoint*>& ruta) {
        const std::size_t n = ruta.size();
        if (std::ranges::any_of(ruta,
                                [](const Waypoint* w) { return w->waypoint_punto_frenada; })) {
            return;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const engine::Vec3 a = ruta[i]->Object().Forward();
            const engine::Vec3 b = ruta[(i + 2) % n]->Object().Forward();
            const float giro = std::acos(std::clamp(a.x * b.x + a.z * b.z, -1.0f, 1.0f));
            ruta[i]->waypoint_punto_frenada = giro * engine::math::kRadToDeg > 40.0f;
        }
    }

    void Cargar(int divisor) {
        runtime.GetLoader().Register("CIRCUITO_IA", [this, divisor](engine::Scene& scene) {
            for (const content::RaceSceneEntry& entrada : content::RaceScenes()) {
                if (entrada.name == "CIRCUITO_RALLYCROSS_0") {
                    entrada.build(scene);
                }
            }
            scene.CreateObject("GameLogic").AddScript<GestionarSalida>().salida_permitida = true;
            ruta = Ruta(scene);
            for (int i = 0; i < names::kComputerCars; ++i) {
                engine::SceneObject* punto =
                    scene.Find(names::kGridPointPrefix + std::to_string(i));
                ASSERT_NE(punto, nullptr);
                const auto* plantilla = runtime.GetAssets().Load<engine::ObjectTemplate>(
                    content::RutaCocheIA(i % content::kNumeroCochesIA));
                engine::SceneObject& coche =
                    scene.Instantiate(*plantilla, punto->Position(), punto->Rotation());
                coche.SetTag(names::kComputerTagPrefix + std::to_string(i));
                auto* ia = coche.GetComponent<ControlCocheIA>();
                ia->carril = i % 3;
                ia->SetDivisorDrag(divisor - 10 * i);
                cars.push_back(ia);
            }
        });
        runtime.GetLoader().Load("CIRCUITO_IA");
        host.Step();
        PuntosDeFrenada(ruta);
    }

    std::unique_ptr<engine::PreferencesStore> store;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    std::vector<Waypoint*> ruta;
    std::vector<ControlCocheIA*> cars;
};

TEST_F(CircuitoIATest, ElPelotonSoloCompletaTresVueltas) {
    Cargar(243);
    ASSERT_GE(ruta.size(), 3u);
    std::vector<int> cambios(cars.size(), 0);
    std::vector<Waypoint*> ultimo;
    for (ControlCocheIA* ia : cars) {
        ASSERT_NE(ia->active_waypoint, nullptr);
        ultimo.push_back(ia->active_waypoint);
    }
    const int objetivo = 3 * static_cast<int>(ruta.size());
    std::vector<float> llegada(cars.size(), 0.0f);

    for (int frame = 0; frame < 50 * 600; ++frame) {
        host.Step();
        for (std::size_t c = 0; c < cars.size(); ++c) {
            if (cars[c]->active_waypoint != ultimo[c]) {
                ultimo[c] = cars[c]->active_waypoint;
                if (++cambios[c] == objetivo) {
                    llegada[c] = frame / 50.0f;
                }
            }
        }
        if (std::ranges::all_of(cambios, [&](int n) { return n >= objetivo; })) {
            break;
        }
    }
    for (std::size_t c = 0; c < cars.size(); ++c) {
        std::printf("car %zu (divisor %.0f): three laps in %.1f s\n", c, cars[c]->divisor_drag,
                    llegada[c]);
        EXPECT_GE(cambios[c], objetivo) << "car " << c;
    }
}

}  // namespace
}  // namespace rally
