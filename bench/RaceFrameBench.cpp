// One race frame of a circuit-like scene without cars: every race script's hooks, the HUD and one
// physics step over the ground, ten checkpoint chains of nine volumes and the boundary volumes.
// Also what the race wiring adds to the building of a race scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/scenes/RaceSceneWiring.h"
#include "content/scenes/RaceScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/PreferencesStore.h"
#include "game/names/Nombres.h"
#include "game/race/GestionarSalida.h"
#include "game/state/VariablesGlobales.h"

namespace {

void AddBox(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
            const engine::Vec3& position, const engine::Vec3& size, bool trigger) {
    engine::SceneObject& box = scene.CreateObject(name, parent);
    box.SetPosition(position);
    box.AddComponent<engine::BoxCollider>(size).SetTrigger(trigger);
}

// A 1,000 m square of ground, the start and grid points, ten chains of nine checkpoints around a
// square lap and twenty boundary volumes.
void BuildCircuit(engine::Scene& scene) {
    AddBox(scene, rally::nombres::kTerreno, nullptr, {0.0f, -0.5f, 0.0f}, {1000.0f, 1.0f, 1000.0f},
           false);
    scene.CreateObject(rally::nombres::kPuntoPlayer).SetPosition({0.0f, 5.0f, 0.0f});
    for (int i = 0; i < 9; ++i) {
        scene.CreateObject(rally::nombres::kPrefijoPuntoParrilla + std::to_string(i))
            .SetPosition({-3.0f * static_cast<float>(i % 3), 5.0f, -8.0f * (1 + i / 3.0f)});
    }
    for (const std::string& tag : rally::nombres::TagsCoches()) {
        engine::SceneObject& chain = scene.CreateObject(content::track_names::kChainPrefix + tag);
        for (int k = 0; k < 9; ++k) {
            const float along = 25.0f * static_cast<float>(k + 1);
            AddBox(scene, "Posicionador_" + std::to_string(k), &chain, {along, 2.0f, along},
                   {14.0f, 6.0f, 1.0f}, true);
        }
    }
    engine::SceneObject& limits = scene.CreateObject(content::track_names::kBoundaries);
    for (int n = 0; n < 20; ++n) {
        AddBox(scene, "Limitador_" + std::to_string(n), &limits,
               {15.0f * static_cast<float>(n), 2.0f, -40.0f}, {14.0f, 6.0f, 2.0f}, true);
    }
}

void BM_RaceFrameCircuitWithoutCars(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    auto store = engine::PreferencesStore::Open(":memory:");
    engine::PreferencesStore::SetActive(store.get());
    rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
    {
        engine::Runtime runtime;
        content::RaceSceneWiring race;
        runtime.GetLoader().Register("CIRCUITO_RALLYCROSS_0", [&race](engine::Scene& scene) {
            BuildCircuit(scene);
            content::WireRaceScene(scene, content::RaceSceneKind::Circuit, &race);
        });
        runtime.GetLoader().Load("CIRCUITO_RALLYCROSS_0");
        runtime.Frame(0.02f);
        // Past the start, so the stopwatch runs as it does through a race.
        while (!race.salida->GetSalidaPermitida()) {
            runtime.Frame(0.02f);
        }
        for (auto _ : state) {
            runtime.Frame(0.02f);
        }
    }
    engine::PreferencesStore::SetActive(nullptr);
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_RaceFrameCircuitWithoutCars)->Unit(benchmark::kMicrosecond);

// The same on the game's own circuit (height-field terrain, road meshes, its chains and volumes),
// with no car templates registered, so no car is created.
void BM_RaceFrameGameCircuitWithoutCars(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    auto store = engine::PreferencesStore::Open(":memory:");
    engine::PreferencesStore::SetActive(store.get());
    rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
    {
        engine::Runtime runtime;
        content::RegisterRaceScenes(runtime.GetLoader());
        runtime.GetLoader().Load("CIRCUITO_RALLYCROSS_0");
        runtime.Frame(0.02f);
        auto* salida = runtime.ActiveScene().FindScript<rally::GestionarSalida>();
        while (salida != nullptr && !salida->GetSalidaPermitida()) {
            runtime.Frame(0.02f);
        }
        for (auto _ : state) {
            runtime.Frame(0.02f);
        }
    }
    engine::PreferencesStore::SetActive(nullptr);
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_RaceFrameGameCircuitWithoutCars)->Unit(benchmark::kMicrosecond);

// The wiring's share of a scene load: the race objects, the HUD and the pause menu, and the
// OnCreate hooks of the race scripts (the stopwatch's text tables among them).
void BM_WireCircuitScene(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    auto store = engine::PreferencesStore::Open(":memory:");
    engine::PreferencesStore::SetActive(store.get());
    rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
    {
        engine::Runtime runtime;
        for (auto _ : state) {
            engine::Scene scene("CIRCUITO_RALLYCROSS_0");
            scene.BeginBatch();
            BuildCircuit(scene);
            content::WireRaceScene(scene, content::RaceSceneKind::Circuit);
            scene.EndBatch();
            benchmark::DoNotOptimize(scene.ObjectCount());
        }
    }
    engine::PreferencesStore::SetActive(nullptr);
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_WireCircuitScene)->Unit(benchmark::kMillisecond);

}  // namespace
