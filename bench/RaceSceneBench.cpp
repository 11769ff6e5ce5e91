// Building each race scene's track: terrain, road, points, volumes and route (target < 150 ms).
#include <benchmark/benchmark.h>

#include "content/scenes/RaceScenes.h"
#include "engine/core/Scene.h"

namespace {

void BM_BuildRaceScene(benchmark::State& state) {
    const content::RaceSceneEntry& entry =
        content::RaceScenes()[static_cast<size_t>(state.range(0))];
    state.SetLabel(entry.name);
    for (auto _ : state) {
        engine::Scene scene(entry.name);
        scene.BeginBatch();
        entry.build(scene);
        scene.EndBatch();
        benchmark::DoNotOptimize(scene.ObjectCount());
    }
}
BENCHMARK(BM_BuildRaceScene)
    ->DenseRange(0, static_cast<int>(content::RaceScenes().size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
