// Physics cost per fixed step of a race: cars with four wheel colliders driving a ring road mesh
// on a 257 × 257 height field, with or without 400 wall boxes and 20 checkpoint volumes beside
// and across the road; and the downward ray casts that place trees on the terrain.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/terrain/TerrainData.h"
#include "tests/engine/PhysicsTestScene.h"

namespace {

using engine::Vec3;

constexpr int kResolution = 257;
constexpr float kSize = 1000.0f;
constexpr float kRingRadius = 200.0f;
constexpr float kRoadHalfWidth = 6.0f;
constexpr int kRoadSegments = 256;
constexpr int kWallsPerSide = 200;
constexpr int kCheckpoints = 20;
const Vec3 kCentre(kSize * 0.5f, 0.0f, kSize * 0.5f);

float Hills(float x, float z) {
    return 20.0f * engine::math::PerlinNoise(x * 0.004f, z * 0.004f);
}

// The point of the ring at `angle` (radians), `offset` metres outwards, on the ground.
Vec3 OnRing(float angle, float offset) {
    const float radius = kRingRadius + offset;
    const float x = kCentre.x + radius * std::sin(angle);
    const float z = kCentre.z + radius * std::cos(angle);
    return {x, Hills(x, z), z};
}

// The yaw in degrees that faces along the ring at `angle`, going round clockwise from above.
float RingYaw(float angle) {
    return angle * engine::math::kRadToDeg + 90.0f;
}

void BuildTerrain(engine::Scene& scene) {
    engine::TerrainData terrain(kResolution, kSize);
    const float cell = terrain.CellSize();
    for (int z = 0; z < kResolution; ++z) {
        for (int x = 0; x < kResolution; ++x) {
            terrain.SetHeightAt(x, z, Hills(x * cell, z * cell));
        }
    }
    scene.CreateObject("Terrain").AddComponent<engine::HeightFieldCollider>(terrain);
}

void BuildRoad(engine::Scene& scene) {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i <= kRoadSegments; ++i) {
        const float angle = 2.0f * engine::math::kPi * static_cast<float>(i) / kRoadSegments;
        for (float side : {-kRoadHalfWidth, kRoadHalfWidth}) {
            vertices.push_back(OnRing(angle, side) + Vec3(0.0f, 0.1f, 0.0f));
        }
        if (i > 0) {
            const auto base = static_cast<std::uint32_t>(2 * i);
            indices.insert(indices.end(), {base - 2, base - 1, base, base - 1, base + 1, base});
        }
    }
    scene.CreateObject("Road").AddComponent<engine::MeshCollider>(vertices, indices);
}

void BuildWalls(engine::Scene& scene) {
    engine::SceneObject& walls = scene.CreateObject("Walls");
    const float length = 2.0f * engine::math::kPi * kRingRadius / kWallsPerSide;
    for (int i = 0; i < kWallsPerSide; ++i) {
        const float angle =
            2.0f * engine::math::kPi * (static_cast<float>(i) + 0.5f) / kWallsPerSide;
        for (float side : {-kRoadHalfWidth - 1.0f, kRoadHalfWidth + 1.0f}) {
            engine::SceneObject& wall = scene.CreateObject("Wall", &walls);
            wall.SetLocalPosition(OnRing(angle, side) + Vec3(0.0f, 0.5f, 0.0f));
            wall.SetLocalEulerAngles({0.0f, RingYaw(angle), 0.0f});
            wall.SetLocalScale({0.3f, 1.0f, length * 1.05f});
            wall.AddComponent<engine::BoxCollider>();
        }
    }
    for (int i = 0; i < kCheckpoints; ++i) {
        const float angle = 2.0f * engine::math::kPi * static_cast<float>(i) / kCheckpoints;
        engine::SceneObject& gate = scene.CreateObject("Checkpoint", &walls);
        gate.SetLocalPosition(OnRing(angle, 0.0f) + Vec3(0.0f, 5.0f, 0.0f));
        gate.SetLocalEulerAngles({0.0f, RingYaw(angle), 0.0f});
        gate.SetLocalScale({2.0f * kRoadHalfWidth, 10.0f, 1.0f});
        gate.AddComponent<engine::BoxCollider>().SetTrigger(true);
    }
}

// What a computer driver does each step: steer towards the middle of the lane ahead.
void SteerAlongRing(const physics_test::TestCar& car) {
    const Vec3 position = car.object->Position();
    const Vec3 out = glm::normalize(Vec3(position.x - kCentre.x, 0.0f, position.z - kCentre.z));
    const Vec3 along(out.z, 0.0f, -out.x);
    const float drift =
        glm::length(Vec3(position.x - kCentre.x, 0.0f, position.z - kCentre.z)) - kRingRadius;
    const Vec3 wanted = glm::normalize(along - out * (0.1f * drift));
    const float error =
        std::atan2(glm::dot(car.object->Right(), wanted), glm::dot(car.object->Forward(), wanted));
    car.Steer(std::clamp(error * engine::math::kRadToDeg * 2.0f, -25.0f, 25.0f));
}

void BM_PhysicsStepCars(benchmark::State& state) {
    physics_test::PhysicsScene game;
    BuildTerrain(game.Scene());
    BuildRoad(game.Scene());
    if (state.range(1) != 0) {
        BuildWalls(game.Scene());
    }
    const int cars = static_cast<int>(state.range(0));
    std::vector<physics_test::TestCar> fleet;
    for (int i = 0; i < cars; ++i) {
        const float angle = 0.2f * static_cast<float>(i);
        const float lane = i % 2 == 0 ? -2.5f : 2.5f;
        const Vec3 spot = OnRing(angle, lane) + Vec3(0.0f, 1.0f, 0.0f);
        physics_test::TestCar car =
            physics_test::TestCar::Build(game.Scene(), spot, RingYaw(angle));
        car.Torque(500.0f);
        car.body->SetDrag(0.4f);
        fleet.push_back(car);
    }
    engine::PhysicsWorld& world = game.World();
    for (int i = 0; i < 200; ++i) {
        std::for_each(fleet.begin(), fleet.end(), SteerAlongRing);
        world.FixedStep(0.02f);
    }
    for (auto _ : state) {
        std::for_each(fleet.begin(), fleet.end(), SteerAlongRing);
        world.FixedStep(0.02f);
    }
    // A run only counts while the cars are really driving on the road.
    float speed = 0.0f;
    int grounded = 0;
    float off_line = 0.0f;
    for (const physics_test::TestCar& car : fleet) {
        speed += car.Speed() / static_cast<float>(cars);
        grounded += car.Grounded();
        const Vec3 p = car.object->Position();
        off_line = std::max(
            off_line,
            std::abs(glm::length(Vec3(p.x - kCentre.x, 0.0f, p.z - kCentre.z)) - kRingRadius));
    }
    state.counters["mean_speed_m_s"] = speed;
    state.counters["wheels_grounded"] = grounded;
    state.counters["most_off_line_m"] = off_line;
}
// Arguments: cars, walls and checkpoints (0 none, 1 the full set).
BENCHMARK(BM_PhysicsStepCars)
    ->ArgNames({"cars", "walls"})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_Raycasts2500Down(benchmark::State& state) {
    physics_test::PhysicsScene game;
    BuildTerrain(game.Scene());
    BuildRoad(game.Scene());
    engine::PhysicsWorld& world = game.World();
    world.FixedStep(0.02f);
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 50; ++i) {
            for (int k = 0; k < 50; ++k) {
                engine::RaycastHit hit;
                const Vec3 origin(10.0f + 19.6f * i, 200.0f, 10.0f + 19.6f * k);
                hits += world.Raycast(origin, Vec3(0, -1, 0), 1000.0f, hit) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Raycasts2500Down)->Unit(benchmark::kMicrosecond);

}  // namespace
