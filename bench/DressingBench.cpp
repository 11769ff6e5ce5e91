// The track dressing's cost: placing trees and stones (2,500 candidate spots, up to five rays
// each; target < 50 ms), building a whole race scene with its dressing (target < 300 ms), and
// drawing each dressed race scene off screen at 1280 × 720 on the software renderer (target
// 60 frames a second on a quiet machine).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/Content.h"
#include "content/scenes/RaceScenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PreferencesStore.h"
#include "game/track/GestionadorArbolesCircuitos.h"
#include "game/track/GestionadorPiedrasCircuitos.h"

namespace {

using rally::GestionadorArbolesCircuitos;
using rally::GestionadorPiedrasCircuitos;

const content::RaceSceneEntry& Entry(const benchmark::State& state) {
    return content::RaceScenes()[static_cast<size_t>(state.range(0))];
}

void Clear(engine::Scene& scene, const char* container) {
    for (engine::SceneObject* child : scene.Find(container)->Children()) {
        scene.Destroy(*child);
    }
    scene.FlushDestroyed();
}

// The placement alone, over the real terrain, road and stone spots of a loaded race scene.
void BM_TreeAndStonePlacement(benchmark::State& state) {
    state.SetLabel(Entry(state).name);
    auto store = engine::PreferencesStore::Open(":memory:");
    engine::PreferencesStore::SetActive(store.get());
    engine::Runtime runtime;
    content::RegisterContent(runtime);
    runtime.GetLoader().Load(Entry(state).name);
    runtime.Frame(0.02f);
    engine::Scene& scene = runtime.ActiveScene();
    auto* trees = scene.FindScript<GestionadorArbolesCircuitos>();
    auto* stones = scene.FindScript<GestionadorPiedrasCircuitos>();
    for (auto _ : state) {
        state.PauseTiming();
        Clear(scene, GestionadorArbolesCircuitos::kContenedorArboles);
        Clear(scene, GestionadorPiedrasCircuitos::kContenedorPiedras);
        state.ResumeTiming();
        trees->OnCreate();
        stones->OnCreate();
    }
    state.counters["trees"] = static_cast<double>(
        scene.Find(GestionadorArbolesCircuitos::kContenedorArboles)->ChildCount());
    state.counters["stones"] = static_cast<double>(
        scene.Find(GestionadorPiedrasCircuitos::kContenedorPiedras)->ChildCount());
    engine::PreferencesStore::SetActive(nullptr);
}
BENCHMARK(BM_TreeAndStonePlacement)
    ->DenseRange(0, static_cast<int>(content::RaceScenes().size()) - 1)
    ->Unit(benchmark::kMillisecond);

// Loading the scene and its first frame, in which the dressing is placed and painted.
void BM_BuildDressedRaceScene(benchmark::State& state) {
    state.SetLabel(Entry(state).name);
    auto store = engine::PreferencesStore::Open(":memory:");
    engine::PreferencesStore::SetActive(store.get());
    engine::Runtime runtime;
    content::RegisterContent(runtime);
    for (auto _ : state) {
        runtime.GetLoader().Load(Entry(state).name);
        runtime.Frame(0.02f);
        benchmark::DoNotOptimize(runtime.ActiveScene().ObjectCount());
    }
    state.counters["objects"] = static_cast<double>(runtime.ActiveScene().ObjectCount());
    engine::PreferencesStore::SetActive(nullptr);
}
BENCHMARK(BM_BuildDressedRaceScene)
    ->DenseRange(0, static_cast<int>(content::RaceScenes().size()) - 1)
    ->Unit(benchmark::kMillisecond);

// Whole frames of the dressed scene during the countdown, looking down the road from the start.
void BM_DrawDressedRaceScene(benchmark::State& state) {
    state.SetLabel(Entry(state).name);
    auto store = engine::PreferencesStore::Open(":memory:");
    engine::PreferencesStore::SetActive(store.get());
    engine::Runtime runtime;
    engine::WindowHost::Config config;
    config.offscreen = true;
    config.sound = false;
    engine::WindowHost host(runtime, config);
    if (!host.Open()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    content::RegisterContent(runtime);
    runtime.GetLoader().Load(Entry(state).name);
    for (int i = 0; i < 400; ++i) {
        host.Step(0.02f, false);
    }
    host.Step(0.02f);
    engine::Renderer& renderer = *host.GetRenderer();
    renderer.Finish();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        host.Step(1.0f / 60.0f);
        renderer.Finish();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // The software renderer draws on other threads, so frames per second go by the wall clock.
    state.counters["fps"] = static_cast<double>(state.iterations()) / elapsed.count();
    state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
    state.counters["draw_calls"] = renderer.Stats().draw_calls;
    state.counters["culled"] = renderer.Stats().culled;
    engine::PreferencesStore::SetActive(nullptr);
}
BENCHMARK(BM_DrawDressedRaceScene)
    ->DenseRange(0, static_cast<int>(content::RaceScenes().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
