// Physics cost per fixed step of a race: cars with four wheel colliders on a 257 × 257 height
// field with a road mesh; and the downward ray casts that place trees on the terrain.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/terrain/TerrainData.h"
#include "tests/engine/PhysicsTestScene.h"

namespace {

using engine::Vec3;

constexpr int kResolution = 257;
constexpr float kSize = 1000.0f;
constexpr float kRoadHalfWidth = 5.0f;
constexpr int kRoadSegments = 256;

float Hills(float x, float z) {
    return 20.0f * engine::math::PerlinNoise(x * 0.004f, z * 0.004f);
}

// Terrain over [0, 1000]² and a road along z through its middle, a little above the ground.
void BuildTrack(engine::Scene& scene) {
    engine::TerrainData terrain(kResolution, kSize);
    const float cell = terrain.CellSize();
    for (int z = 0; z < kResolution; ++z) {
        for (int x = 0; x < kResolution; ++x) {
            terrain.SetHeightAt(x, z, Hills(x * cell, z * cell));
        }
    }
    scene.CreateObject("Terrain").AddComponent<engine::HeightFieldCollider>(terrain);

    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    const float x = kSize * 0.5f;
    for (int i = 0; i <= kRoadSegments; ++i) {
        const float z = kSize * static_cast<float>(i) / kRoadSegments;
        for (float side : {-kRoadHalfWidth, kRoadHalfWidth}) {
            vertices.push_back({x + side, terrain.SampleHeight(x + side, z) + 0.1f, z});
        }
        if (i > 0) {
            const auto base = static_cast<std::uint32_t>(2 * i);
            indices.insert(indices.end(), {base - 2, base, base - 1, base - 1, base, base + 1});
        }
    }
    scene.CreateObject("Road").AddComponent<engine::MeshCollider>(vertices, indices);
}

// Cars on the road, circling gently so they stay on the field however long the run.
void BM_PhysicsStepCars(benchmark::State& state) {
    physics_test::PhysicsScene game;
    BuildTrack(game.Scene());
    const int cars = static_cast<int>(state.range(0));
    std::vector<physics_test::TestCar> fleet;
    for (int i = 0; i < cars; ++i) {
        const float x = kSize * 0.5f - 4.0f + static_cast<float>(i % 2) * 8.0f;
        const float z = 300.0f + 12.0f * static_cast<float>(i);
        const float ground = Hills(x, z);
        physics_test::TestCar car =
            physics_test::TestCar::Build(game.Scene(), Vec3(x, ground + 1.0f, z));
        car.Torque(300.0f);
        car.Steer(4.0f);
        car.body->SetDrag(0.3f);
        fleet.push_back(car);
    }
    game.RunFor(3.0f);
    engine::PhysicsWorld& world = game.World();
    for (auto _ : state) {
        world.FixedStep(0.02f);
    }
    // A run only counts while the cars are really driving on the ground.
    float speed = 0.0f;
    int grounded = 0;
    for (const physics_test::TestCar& car : fleet) {
        speed += car.Speed() / static_cast<float>(cars);
        grounded += car.Grounded();
    }
    state.counters["mean_speed_m_s"] = speed;
    state.counters["wheels_grounded"] = grounded;
}
BENCHMARK(BM_PhysicsStepCars)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_Raycasts2500Down(benchmark::State& state) {
    physics_test::PhysicsScene game;
    BuildTrack(game.Scene());
    engine::PhysicsWorld& world = game.World();
    world.FixedStep(0.02f);
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 50; ++i) {
            for (int k = 0; k < 50; ++k) {
                engine::RaycastHit hit;
                const Vec3 origin(10.0f + 19.6f * i, 100.0f, 10.0f + 19.6f * k);
                hits += world.Raycast(origin, Vec3(0, -1, 0), 200.0f, hit) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Raycasts2500Down)->Unit(benchmark::kMicrosecond);

}  // namespace
