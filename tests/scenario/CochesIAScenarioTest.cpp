#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/aicars/CochesIA.h"
#include "content/aicars/OvaloPruebasIA.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PreferencesStore.h"
#include "game/ai/ControlCocheIA.h"
#include "game/ai/EfectosCocheIA.h"
#include "game/ai/ParametrosCocheIA.h"
#include "game/ai/Waypoint.h"
#include "game/vehicle/CurvaDeFriccion.h"
#include "game/vehicle/Rueda.h"

namespace rally {
namespace {

using engine::Vec3;

class CochesIAScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = engine::PreferencesStore::Open(":memory:");
        engine::PreferencesStore::SetActive(store.get());
        content::RegisterCochesIA(runtime.GetAssets());
    }
    void TearDown() override { engine::PreferencesStore::SetActive(nullptr); }

    void Ovalo(int coches) {
        runtime.GetLoader().Register("OVALO", [this, coches](engine::Scene& scene) {
            cars = content::OvaloPruebasIA::Construir(scene, coches, 243);
        });
        runtime.GetLoader().Load("OVALO");
        host.Step();
    }

    std::unique_ptr<engine::PreferencesStore> store;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    std::vector<ControlCocheIA*> cars;
};

void CapasDeCoche(const engine::SceneObject& objeto, std::set<int>& capas) {
    capas.insert(objeto.Layer());
    for (const engine::SceneObject* hijo : objeto.Children()) {
        CapasDeCoche(*hijo, capas);
    }
}

TEST_F(CochesIAScenarioTest, LasSietePlantillasTraenTodoLoQueUsaElConductor) {
    std::set<std::string> libreas;
    engine::Scene& scene = runtime.ActiveScene();
    for (int i = 0; i < content::kNumeroCochesIA; ++i) {
        const std::string ruta = "Coches_IA/Coche_IA_" + std::to_string(i);
        const auto* plantilla = runtime.GetAssets().Load<engine::ObjectTemplate>(ruta);
        ASSERT_NE(plantilla, nullptr) << ruta;
        engine::SceneObject& coche =
            scene.Instantiate(*plantilla, Vec3(10.0f * i, 0, 0), engine::math::Identity());
        const auto* ia = coche.GetComponent<ControlCocheIA>();
        const auto* parametros = coche.GetComponent<ParametrosCocheIA>();
        const auto* efectos = coche.GetComponent<EfectosCocheIA>();
        ASSERT_TRUE(ia && parametros && efectos && coche.GetComponent<CurvaDeFriccion>()) << ruta;
        ASSERT_NE(coche.GetComponent<engine::RigidBody>(), nullptr) << ruta;
        EXPECT_EQ(ia->array_marchas.size(), 7u) << ruta;
        EXPECT_TRUE(std::ranges::all_of(ia->array_marchas, [](float m) { return m > 0; }));
        EXPECT_EQ(ia->array_puntos_raycast_frontales.size(), 2u) << ruta;
        EXPECT_EQ(ia->waypoint_string, "Waypoint_0") << ruta;
        for (engine::WheelCollider* rueda :
             {ia->rueda_delantera_izquierda, ia->rueda_delantera_derecha,
              ia->rueda_trasera_izquierda, ia->rueda_trasera_derecha}) {
            ASSERT_NE(rueda, nullptr) << ruta;
            EXPECT_TRUE(rueda->Object().IsDescendantOf(coche)) << "wired to its own copy";
        }
        EXPECT_EQ(parametros->wheel_collider_delantero_derecho, ia->rueda_delantera_derecha);
        EXPECT_EQ(parametros->wheel_collider_trasero_izquierdo, ia->rueda_trasera_izquierda);
        ASSERT_NE(efectos->shadow, nullptr) << ruta;
        EXPECT_TRUE(efectos->shadow->IsDescendantOf(coche));
        EXPECT_EQ(efectos->script_parametros_coche_ia, parametros);
        std::vector<Rueda*> modelos;
        coche.CollectComponentsInChildren(modelos);
        EXPECT_EQ(modelos.size(), 4u) << ruta;
        std::set<int> capas;
        CapasDeCoche(coche, capas);
        EXPECT_EQ(capas, (std::set<int>{8, 9})) << ruta << ": the rays' layers only";
        const auto* carroceria =
            coche.FindChild("Carroceria")->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(carroceria, nullptr);
        const engine::Color c = carroceria->GetMaterial()->GetColor();
        libreas.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    }
    EXPECT_EQ(libreas.size(), 7u) << "each template has its own livery";
    EXPECT_EQ(runtime.GetAssets().Load<engine::ObjectTemplate>("Coches_IA/Coche_IA_7"), nullptr);
}

TEST_F(CochesIAScenarioTest, ElPelotonDaTresVueltasSeparadoPorSusDivisores) {
    Ovalo(content::kMaximoCochesOvalo);
    std::vector<int> cambios(cars.size(), 0);
    std::vector<Waypoint*> ultimo(cars.size(), nullptr);
    for (std::size_t c = 0; c < cars.size(); ++c) {
        ultimo[c] = cars[c]->active_waypoint;
        ASSERT_NE(ultimo[c], nullptr);
    }
    const int vueltas = 3 * content::kWaypointsOvalo;
    auto terminaron = [&] {
        return std::ranges::all_of(cambios, [&](int n) { return n >= vueltas; });
    };
    float tiempo_primero = 0.0f;
    float tiempo_ultimo = 0.0f;
    for (int frame = 0; frame < 50 * 400 && !terminaron(); ++frame) {
        host.Step();
        for (std::size_t c = 0; c < cars.size(); ++c) {
            if (cars[c]->active_waypoint != ultimo[c]) {
                ultimo[c] = cars[c]->active_waypoint;
                if (++cambios[c] == vueltas) {
                    tiempo_ultimo = frame / 50.0f;
                    tiempo_primero = tiempo_primero > 0 ? tiempo_primero : tiempo_ultimo;
                }
            }
            EXPECT_LT(cars[c]->Object().Position().y, 5.0f) << "car " << c << " stays down";
        }
    }
    for (std::size_t c = 0; c < cars.size(); ++c) {
        EXPECT_GE(cambios[c], vueltas) << "car " << c << " completes three laps";
    }
    std::printf("three laps: first %.1f s, last %.1f s\n", tiempo_primero, tiempo_ultimo);
}

}  // namespace
}  // namespace rally
