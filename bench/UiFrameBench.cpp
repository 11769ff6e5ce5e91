// The user interface's cost per frame for a race HUD: 30 texts and 10 buttons with labels on one
// canvas. Each frame takes the (empty) input, lays the widgets out and builds the draw list. A
// frame in which nothing changes must allocate nothing; the counters report allocations per
// frame.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Vec2;

constexpr int kTexts = 30;
constexpr int kButtons = 10;

// The measured scene. Its constructor builds the widgets and runs one frame, so a benchmark that
// creates it before reading the allocation counter measures only the frames that follow.
struct Hud {
    engine::Runtime runtime;
    // Points at the text of "texto_1", which the scene owns; it is valid for as long as the
    // runtime member lives.
    engine::Text* speed = nullptr;

    Hud() {
        engine::Screen::SetSize(1280, 720);
        engine::Scene& scene = runtime.ActiveScene();
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // The remainder i % 5 picks the anchor and i / 5 the row, giving six rows at each anchor.
        // Rows grow away from the anchored edge: i = 7 takes {0, 0} and lands at (200, 40 + 60) =
        // (200, 100), while i = 5 takes {0, 1} and lands at (200, -40 - 60) = (200, -100).
        const Vec2 corners[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}, {0.5f, 1}};
        for (int i = 0; i < kTexts; ++i) {
            engine::SceneObject& object = scene.CreateObject("texto_" + std::to_string(i), &canvas);
            const Vec2 anchor = corners[i % 5];
            object.AddComponent<engine::UiRect>().Place(
                anchor,
                Vec2(anchor.x < 0.5f ? 200 : -200, anchor.y < 0.5f ? 40 : -40) +
                    Vec2(0, static_cast<float>(i / 5) * (anchor.y < 0.5f ? 60 : -60)),
                {380, 56});
            engine::Text& text = object.AddComponent<engine::Text>();
            text.SetFontSize(40);
            // The first text carries a colour tag, so the frame also covers marked-up text.
            text.SetText(i == 0 ? "<color=white>1º</color> 3500"
                                : "Etapa " + std::to_string(i) + ": 01:50:27");
            if (i == 1) {
                speed = &text;
            }
        }
        for (int i = 0; i < kButtons; ++i) {
            engine::SceneObject& object = scene.CreateObject("boton_" + std::to_string(i), &canvas);
            // Centres run from -900 to 900 in steps of 200; at 180 wide, neighbours are 20 apart.
            object.AddComponent<engine::UiRect>().Place({0.5f, 0}, {-900 + i * 200.0f, 120},
                                                        {180, 180});
            object.AddComponent<engine::Image>().SetColor({1, 1, 1, 0.6f});
            object.AddComponent<engine::Button>().AddOnClick([] {});
            engine::SceneObject& label = scene.CreateObject("texto", &object);
            label.AddComponent<engine::UiRect>().Fill();
            engine::Text& text = label.AddComponent<engine::Text>();
            text.SetAlignment(engine::TextAnchor::MiddleCenter);
            text.SetText(i % 2 == 0 ? "Acelerar" : "Frenar");
        }
        // The first frame has every widget to lay out. Running it here keeps that work out of the
        // counts.
        Frame();
    }

    engine::UiSystem& Ui() { return runtime.ActiveScene().System<engine::UiSystem>(); }

    size_t Frame() {
        engine::UiSystem& ui = Ui();
        // Input and layout come before the draw list, which is built from the rectangles they
        // leave.
        ui.FrameBegin();
        return ui.BuildDrawList().Size();
    }
};

void Report(benchmark::State& state, long long allocations, size_t quads) {
    // kAvgIterations divides the total by the number of iterations: 500 allocations over 1000
    // frames are reported as 0.5.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["quads"] = static_cast<double>(quads);
}

void BM_UiHudFrameNothingChanges(benchmark::State& state) {
    Hud hud;
    size_t quads = 0;
    // Read after the HUD exists, so that building it is not counted.
    const long long before = AllocationCounter::Count();
    for (auto _ : state) {
        quads = hud.Frame();
        benchmark::DoNotOptimize(quads);
    }
    Report(state, AllocationCounter::Count() - before, quads);
}
BENCHMARK(BM_UiHudFrameNothingChanges)->Unit(benchmark::kMicrosecond);

// The HUD refreshes its speed text from a table of prebuilt texts: only that text lays out again.
void BM_UiHudFrameSpeedTextChanges(benchmark::State& state) {
    Hud hud;
    // Filled before the counter is read; converting the number inside the loop could add
    // allocations that are not the interface's.
    std::string table[350];
    for (int i = 0; i < 350; ++i) {
        table[i] = std::to_string(i);
    }
    size_t quads = 0;
    int speed = 0;
    const long long before = AllocationCounter::Count();
    for (auto _ : state) {
        hud.speed->SetText(table[speed]);
        // Wraps from 349 to 0. Neighbouring entries differ, so the text really changes in every
        // frame.
        speed = (speed + 1) % 350;
        quads = hud.Frame();
        benchmark::DoNotOptimize(quads);
    }
    Report(state, AllocationCounter::Count() - before, quads);
}
BENCHMARK(BM_UiHudFrameSpeedTextChanges)->Unit(benchmark::kMicrosecond);

}  // namespace
