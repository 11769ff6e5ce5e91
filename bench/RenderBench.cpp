// The renderer's cost: building one camera's draw list on the CPU, and whole frames of a race-like
// scene drawn off screen on the software renderer.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/terrain/TerrainData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::Color;
using engine::Vec3;

// A fixed scatter, the same on every run.
float Scatter(int i, int salt) {
    // Unsigned arithmetic wraps by definition, so the mixing is well defined. A different salt
    // gives the same index another value, which lets one object draw its x, z and angle
    // separately.
    unsigned h = static_cast<unsigned>(i) * 0x9E3779B1u + static_cast<unsigned>(salt) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, and dividing by their largest value gives a result from
    // 0 to 1, both ends included.
    return static_cast<float>(h & 0xffffffu) / 16777215.0f;
}

// Returns four opaque materials and then one transparent one, at index 4. BM_DrawListBuild picks
// from them modulo 5, so a change in their number must be made there too.
std::vector<std::shared_ptr<engine::Material>> Palette() {
    std::vector<std::shared_ptr<engine::Material>> materials;
    const Color colours[] = {
        {0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.6f, 0.3f, 1}, {0.3f, 0.3f, 0.8f, 1}, {0.7f, 0.7f, 0.6f, 1}};
    for (const Color& c : colours) {
        materials.push_back(std::make_shared<engine::Material>(c));
    }
    auto glass = std::make_shared<engine::Material>(Color{0.6f, 0.8f, 1.0f, 0.4f});
    glass->SetBlend(engine::BlendMode::Transparent);
    materials.push_back(glass);
    return materials;
}

// Objects spread over a 400 m square round a camera looking along +z: under a third of them in
// view, the rest culled.
void BM_DrawListBuild(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Scene scene("draw list bench");
    // All objects share this one mesh and five materials; only their transforms differ.
    auto box = std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(Vec3(1.5f)));
    const auto materials = Palette();
    for (int i = 0; i < count; ++i) {
        auto& object = scene.CreateObject("object " + std::to_string(i));
        // Maps 0 to 1 onto -200 to 200 m: a scatter of 0.75 gives 100.
        object.SetPosition(
            {Scatter(i, 1) * 400.0f - 200.0f, 0.0f, Scatter(i, 2) * 400.0f - 200.0f});
        object.SetEulerAngles({0.0f, Scatter(i, 3) * 360.0f, 0.0f});
        // Every fifth object gets the transparent material, so 1,000 objects include 200 of them
        // and both lists of the draw list are exercised.
        object.AddComponent<engine::MeshRenderer>(box, materials[static_cast<size_t>(i) % 5]);
    }
    auto& eye = scene.CreateObject("camera");
    eye.SetPosition({0.0f, 3.0f, -10.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetClipPlanes(0.3f, 300.0f);
    auto& world = scene.System<engine::RenderWorld>();
    engine::DrawList list;
    // A first build before counting lets the list grow its storage, so the counter shows what a
    // repeated build allocates.
    list.Build(world, camera, 1280, 720);

    const long long before = AllocationCounter::Count();
    for (auto _ : state) {
        list.Build(world, camera, 1280, 720);
        benchmark::DoNotOptimize(list.Opaque().data());
    }
    // Read before the counters below are filled in, since adding them to the map can allocate.
    const long long allocations = AllocationCounter::Count() - before;
    state.counters["drawn"] = static_cast<double>(list.Opaque().size() + list.Transparent().size());
    state.counters["culled"] = list.CulledCount();
    state.counters["allocs_per_build"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawListBuild)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Heights stay within 6 m of zero, as they are 6 times a sine times a cosine. The same data serves
// for drawing and for placing the trees, cars and camera.
std::shared_ptr<engine::TerrainData> RollingKilometre() {
    auto data = std::make_shared<engine::TerrainData>(513, 1000.0f);
    for (int z = 0; z < 513; ++z) {
        for (int x = 0; x < 513; ++x) {
            const float fx = static_cast<float>(x);
            const float fz = static_cast<float>(z);
            data->SetHeightAt(x, z, 6.0f * std::sin(fx * 0.03f) * std::cos(fz * 0.025f));
        }
    }
    data->SetTextureLayers(4, 256);
    for (int z = 0; z < 256; ++z) {
        for (int x = 0; x < 256; ++x) {
            // Paints blocks of 32 × 32 cells, each with one layer at full weight. Cell (40, 70)
            // lies in block (1, 2) and gets layer 3; blocks side by side always differ, so all
            // four layers are in use.
            data->SetWeight(x, z, (x / 32 + z / 32) % 4, 1.0f);
        }
    }
    data->SetGrassLayers(1, 512);
    for (int z = 0; z < 512; ++z) {
        for (int x = 0; x < 512; ++x) {
            data->SetGrassDensity(x, z, 0, 2);
        }
    }
    return data;
}

void AddTrees(engine::Scene& scene, const engine::TerrainData& ground) {
    engine::Mesh tree = engine::MeshBuilder::Cylinder(0.25f, 3.0f, 8);
    // Trunk and cone become one mesh, so each tree needs a single renderer.
    tree.Append(engine::MeshBuilder::Cone(1.8f, 5.0f, 10),
                glm::translate(engine::Mat4(1.0f), Vec3(0.0f, 4.0f, 0.0f)));
    auto mesh = std::make_shared<engine::Mesh>(std::move(tree));
    auto leaves = std::make_shared<engine::Material>(Color{0.2f, 0.45f, 0.2f, 1.0f});
    for (int i = 0; i < 200; ++i) {
        auto& object = scene.CreateObject("tree");
        // Trees fill x from 400 to 600 and z from 400 to 700, ahead of the main camera at (500,
        // 400), which looks along +z.
        const float x = 400.0f + Scatter(i, 5) * 200.0f;
        const float z = 400.0f + Scatter(i, 6) * 300.0f;
        object.SetPosition({x, ground.SampleHeight(x, z) + 1.5f, z});
        object.AddComponent<engine::MeshRenderer>(mesh, leaves);
    }
}

void AddCars(engine::Scene& scene, const engine::TerrainData& ground) {
    auto body = std::make_shared<engine::Mesh>(engine::MeshBuilder::Box({1.8f, 1.2f, 4.2f}));
    auto wheel = std::make_shared<engine::Mesh>(engine::MeshBuilder::Cylinder(0.35f, 0.3f, 16));
    auto tyre = std::make_shared<engine::Material>(Color{0.1f, 0.1f, 0.1f, 1.0f});
    for (int i = 0; i < 10; ++i) {
        auto& car = scene.CreateObject("car");
        // Three columns at x 497, 500 and 503, with z from 420 to 492, keep all ten cars close in
        // front of the main camera.
        const float x = 497.0f + 3.0f * static_cast<float>(i % 3);
        const float z = 420.0f + 8.0f * static_cast<float>(i);
        car.SetPosition({x, ground.SampleHeight(x, z) + 1.0f, z});
        // Each body has a material of its own, while all forty wheels share one mesh and one
        // material.
        car.AddComponent<engine::MeshRenderer>(
            body, std::make_shared<engine::Material>(Color{Scatter(i, 7), 0.3f, 0.6f, 1.0f}));
        for (int w = 0; w < 4; ++w) {
            auto& wheel_object = scene.CreateObject("wheel", &car);
            // The lowest bit of w picks the side and its half of the range picks the end: wheel 1
            // sits at x 0.9, z 1.4 and wheel 2 at x -0.9, z -1.4.
            wheel_object.SetLocalPosition({w % 2 ? 0.9f : -0.9f, -0.5f, w < 2 ? 1.4f : -1.4f});
            // Cylinders stand upright, as the tree trunks do, so a quarter turn about z lays the
            // wheel's axis across the car.
            wheel_object.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
            wheel_object.AddComponent<engine::MeshRenderer>(wheel, tyre);
        }
    }
}

void AddHud(engine::Scene& scene) {
    auto& canvas = scene.CreateObject("HUD");
    canvas.AddComponent<engine::Canvas>();
    const char* texts[] = {"<color=white>1º</color>/10", "00:41.27", "127 km/h", "Vuelta 2/3"};
    for (int i = 0; i < 4; ++i) {
        auto& label = scene.CreateObject("label", &canvas);
        // Labels sit at -60, -140, -220 and -300; the step equals their height of 80, so they
        // stack without overlapping.
        label.AddComponent<engine::UiRect>().Place({0, 1}, {260.0f, -60.0f - 80.0f * i},
                                                   {480.0f, 80.0f});
        auto& text = label.AddComponent<engine::Text>();
        text.SetText(texts[i]);
        text.SetFontSize(56);
        text.SetColor({1.0f, 0.9f, 0.2f, 1.0f});
    }
}

void BuildRaceLikeScene(engine::Scene& scene) {
    auto& settings = scene.System<engine::RenderSettings>();
    settings.SetFogEnabled(true);
    settings.SetFogDensity(0.004f);
    // The ground comes first because the trees, the cars and the main camera take their heights
    // from it.
    const auto ground = RollingKilometre();
    auto& terrain = scene.CreateObject("Terrain").AddComponent<engine::TerrainRenderer>(ground);
    const Color layers[] = {
        {0.3f, 0.6f, 0.2f, 1}, {0.6f, 0.5f, 0.3f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.4f, 0.4f, 0.2f, 1}};
    for (int i = 0; i < 4; ++i) {
        // The indices 0 to 3 match the four texture layers that RollingKilometre sets up and
        // paints.
        terrain.SetLayer(i, {nullptr, layers[i], 10.0f});
    }
    auto& sun = scene.CreateObject("Sun");
    sun.SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun.AddComponent<engine::Light>();
    AddTrees(scene, *ground);
    AddCars(scene, *ground);
    AddHud(scene);

    auto& eye = scene.CreateObject("Main Camera");
    eye.SetPosition({500.0f, ground->SampleHeight(500.0f, 400.0f) + 4.0f, 400.0f});
    eye.SetEulerAngles({10.0f, 0.0f, 0.0f});
    eye.AddComponent<engine::Camera>().SetClipPlanes(0.3f, 1000.0f);
    auto& above = scene.CreateObject("Minimap");
    above.SetPosition({500.0f, 200.0f, 500.0f});
    // Turned to look straight down from 200 m. The ground is then 194 to 206 m away, well inside
    // the clip planes of 1 and 400 set below.
    above.SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& minimap = above.AddComponent<engine::Camera>();
    minimap.SetOrthographic(true);
    minimap.SetOrthographicSize(150.0f);
    minimap.SetClipPlanes(1.0f, 400.0f);
    // The rectangle ends at 1250 × 690, so it fits the 1280 × 720 picture with 30 pixels to spare;
    // a smaller picture would need other numbers.
    minimap.SetPixelRect({1050.0f, 490.0f, 200.0f, 200.0f});
    minimap.SetDepth(1.0f);
}

// 1280 × 720 off screen: the game frame, both cameras and the HUD, waiting for the picture.
void BM_RaceFrameOffscreen(benchmark::State& state) {
    engine::Runtime runtime;
    engine::WindowHost::Config config;
    config.offscreen = true;
    config.sound = false;
    // The host uses the runtime, so it is declared after it and destroyed before it.
    engine::WindowHost host(runtime, config);
    if (!host.Open()) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    runtime.GetLoader().Register("Race bench", BuildRaceLikeScene);
    runtime.GetLoader().Load("Race bench");
    // Three frames run first so that start-up work stays out of the figures, and the Finish after
    // them keeps their drawing from running on into the timed loop.
    for (int i = 0; i < 3; ++i) {
        host.Step(1.0f / 60.0f);
    }
    engine::Renderer& renderer = *host.GetRenderer();
    renderer.Finish();
    const long long before = AllocationCounter::Count();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        host.Step(1.0f / 60.0f);
        // Waiting inside the loop charges each frame with its own drawing; without it the loop
        // could time little more than the handing over of commands.
        renderer.Finish();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const long long allocations = AllocationCounter::Count() - before;
    // The software renderer draws on other threads, so frames per second go by the wall clock.
    state.counters["fps"] = static_cast<double>(state.iterations()) / elapsed.count();
    state.counters["triangles"] = static_cast<double>(renderer.Stats().triangles);
    state.counters["draw_calls"] = renderer.Stats().draw_calls;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
// Real time makes the library judge the run by the wall clock too, and at least three seconds of
// it gives slow software-drawn frames enough passes for a steady average.
BENCHMARK(BM_RaceFrameOffscreen)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
