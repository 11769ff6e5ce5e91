// The front-end screens: building each one (objects, layout, text) and one frame of a screen on
// which nothing changes (the game frame with its scripts and the user interface's layout and
// draw list, without drawing). A steady menu frame must allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"

namespace {

const char* const kScenes[] = {"MENU_PRINCIPAL", "ESCENA_SELECCION_COCHE", "ESCENA_PRECARGA"};

struct Game {
    std::unique_ptr<engine::PreferencesStore> store = engine::PreferencesStore::Open(":memory:");
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};

    Game() {
        engine::Screen::SetSize(1920, 1080);
        engine::PreferencesStore::SetActive(store.get());
        rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
        rally::VariablesGlobales::categorias_mostradas_inicio = true;
        rally::Herramientas::cargando_escena = false;
        content::RegisterContent(runtime);
    }
    ~Game() { engine::PreferencesStore::SetActive(nullptr); }

    // The scene built and laid out, ready for its first frame.
    size_t Build(const char* scene) {
        runtime.GetLoader().Load(scene);
        host.Step();
        return runtime.ActiveScene().System<engine::UiSystem>().BuildDrawList().Size();
    }
    size_t Frame() {
        host.Step();
        return runtime.ActiveScene().System<engine::UiSystem>().BuildDrawList().Size();
    }
};

void BM_MenuSceneBuild(benchmark::State& state) {
    Game game;
    const char* scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    size_t quads = 0;
    for (auto _ : state) {
        quads = game.Build(scene);
        benchmark::DoNotOptimize(quads);
    }
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_MenuSceneBuild)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_MenuFrameNothingChanges(benchmark::State& state) {
    Game game;
    const char* scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    game.Build(scene);
    // Past the first frames, in which the screen's scripts begin and the fonts fill their atlas.
    for (int i = 0; i < 20; ++i) {
        game.Frame();
    }
    size_t quads = 0;
    const long long before = AllocationCounter::Count();
    for (auto _ : state) {
        quads = game.Frame();
        benchmark::DoNotOptimize(quads);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Count() - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_MenuFrameNothingChanges)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
