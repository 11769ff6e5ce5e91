// Loading each race scene: building its terrain, road, points, volumes and route, and its first
// frame, in which the physics takes in the colliders, the dressing included (target < 300 ms).
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/scenes/RaceScenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

namespace {

void BM_LoadRaceScene(benchmark::State& state) {
    const content::RaceSceneEntry& entry =
        content::RaceScenes()[static_cast<size_t>(state.range(0))];
    state.SetLabel(entry.name);
    engine::Runtime runtime;
    content::RegisterContent(runtime);
    for (auto _ : state) {
        runtime.GetLoader().Load(entry.name);
        runtime.Frame(0.02f);
        benchmark::DoNotOptimize(runtime.ActiveScene().ObjectCount());
    }
}
BENCHMARK(BM_LoadRaceScene)
    ->DenseRange(0, static_cast<int>(content::RaceScenes().size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
