// The largest track record a designer may write (every list and the road's length at their
// limits) read and built into its scene, up to its first frame (target < 1 s), and the same
// build with one list scaled from a tenth of its limit to the whole of it, to show each grows in
// step with its length.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/Content.h"
#include "content/scenes/RaceScenes.h"
#include "content/track/RecordLimits.h"
#include "content/track/TrackRecordReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/storage/PreferencesStore.h"

namespace {

using nlohmann::json;
namespace limits = content::record_limits;

constexpr float kMid = 500.0f;

// A road weaving across the terrain, its points evenly spaced, as long as a record may have.
json WeavingRoad(std::size_t count, float length) {
    // z = mid + 400 sin(k x) over x from 60 to 940; k found so the length fits.
    auto length_of = [](float k) {
        float total = 0.0f;
        float last_z = kMid;
        for (float x = 61.0f; x <= 940.0f; x += 1.0f) {
            const float z = kMid + 400.0f * std::sin(k * (x - 60.0f));
            total += std::hypot(1.0f, z - last_z);
            last_z = z;
        }
        return total;
    };
    float k = 0.001f;
    while (length_of(k * 1.05f) < length * 0.98f) {
        k *= 1.05f;
    }
    json points = json::array();
    for (std::size_t i = 0; i < count; ++i) {
        const float x = 60.0f + 880.0f * static_cast<float>(i) / static_cast<float>(count - 1);
        points.push_back({x, kMid + 400.0f * std::sin(k * (x - 60.0f))});
    }
    return points;
}

json Ring(float radius, std::size_t count) {
    json points = json::array();
    for (std::size_t i = 0; i < count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({kMid + radius * std::cos(a), kMid + radius * std::sin(a)});
    }
    return points;
}

// Every list at `share` of its limit (at least one element), the road at its full length.
json LargestRecord(bool circuit, double share) {
    auto n = [share](std::size_t limit) {
        return std::max<std::size_t>(1,
                                     static_cast<std::size_t>(share * static_cast<double>(limit)));
    };
    // A circuit adds the way back from its last point to its first.
    const float length = limits::kRoadLength * (circuit ? 0.85f : 0.97f);
    json road = {{"points", WeavingRoad(n(limits::kRoadPoints), length)}, {"width", 40}};
    for (const char* key : {"surfaces", "banking", "crests", "jumps"}) {
        json keys = json::array();
        const std::size_t count = n(limits::kRoadKeys);
        for (std::size_t i = 0; i < count; ++i) {
            const float at = length * static_cast<float>(i) / static_cast<float>(count);
            if (std::string(key) == "surfaces") {
                keys.push_back({{"from", at}, {"surface", i % 2 ? "Asfalto" : "Tierra"}});
            } else if (std::string(key) == "banking") {
                keys.push_back({{"at", at}, {"degrees", i % 2 ? 8 : -8}});
            } else {
                keys.push_back({{"at", at + 30.0f}, {"length", 20}, {"height", 1}});
            }
        }
        road[key] = keys;
    }
    json walls = json::array();
    json chains = json::array();
    for (std::size_t i = 0; i < n(limits::kWalls); ++i) {
        walls.push_back(
            {{"points", Ring(60.0f + 12.0f * static_cast<float>(i), n(limits::kWallPoints))}});
    }
    for (std::size_t i = 0; i < n(limits::kTriggerChains); ++i) {
        chains.push_back(
            {{"points", Ring(70.0f + 12.0f * static_cast<float>(i), n(limits::kChainPoints))}});
    }
    json road_walls = json::array();
    for (std::size_t i = 0; i < n(limits::kRoadWalls); ++i) {
        road_walls.push_back({{"side", i % 2 ? 1 : -1}, {"gap", 2 + i}, {"spacing", 5}});
    }
    json banners = json::array();
    json props = json::array();
    for (std::size_t i = 0; i < n(limits::kBanners); ++i) {
        banners.push_back({{"distance", 40.0 * static_cast<double>(i)}});
    }
    for (std::size_t i = 0; i < n(limits::kProps); ++i) {
        props.push_back({{"kind", "molino"}, {"distance", 80.0 * static_cast<double>(i)}});
    }
    json spots = json::array();
    for (std::size_t i = 0; i < n(limits::kStoneSpots); ++i) {
        spots.push_back(
            {20.0 + static_cast<double>(i % 40) * 24.0, 20.0 + static_cast<double>(i / 40) * 24.0});
    }
    json record = {
        {"kind", circuit ? "circuit" : "stage"},
        {"road", road},
        {"ground", {{"resolution", 2049}, {"hills", {{"amplitude", 20}, {"wavelength", 300}}}}},
        {"dressing",
         {{"walls", walls},
          {"road_walls", road_walls},
          {"trigger_chains", chains},
          {"banners", banners},
          {"banner_spacing", 30},
          {"props", props},
          {"stones", {{"spots", spots}, {"scattered", 5000}}},
          {"trees", {{"spacing", 5}}}}}};
    return record;
}

void BuildRecord(benchmark::State& state, bool circuit) {
    const double share = static_cast<double>(state.range(0)) / 100.0;
    const std::string text = LargestRecord(circuit, share).dump();
    const std::string name = circuit ? "CIRCUITO_RALLYCROSS_0" : "RALLY_0_ETAPA_1_GRAN_BRETANA";
    auto store = engine::PreferencesStore::Open(":memory:");
    engine::PreferencesStore::SetActive(store.get());
    std::size_t problems = 0;
    std::size_t objects = 0;
    for (auto _ : state) {
        engine::Runtime runtime;
        content::RegisterContent(runtime);
        runtime.GetLoader().Register(name, [&](engine::Scene& scene) {
            const auto read = content::TrackRecordReader::Read(text, "largest.json", name);
            problems = read.problems.size();
            content::BuildRaceScene(scene, read);
        });
        const auto start = std::chrono::steady_clock::now();
        runtime.GetLoader().Load(name);
        runtime.Frame(0.02f);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        objects = runtime.ActiveScene().ObjectCount();
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["problems"] = static_cast<double>(problems);
    state.counters["objects"] = static_cast<double>(objects);
    engine::PreferencesStore::SetActive(nullptr);
}

void BM_LargestStageRecord(benchmark::State& state) {
    BuildRecord(state, false);
}
void BM_LargestCircuitRecord(benchmark::State& state) {
    BuildRecord(state, true);
}

// A stage of `state.range(0)` wall rings of the most points each, and as many trigger chains:
// the build and the scene's end, which must both grow in step with the number of walls.
void BM_WallRings(benchmark::State& state) {
    const auto rings = static_cast<std::size_t>(state.range(0));
    json walls = json::array();
    json chains = json::array();
    for (std::size_t i = 0; i < std::min(rings, limits::kWalls); ++i) {
        walls.push_back(
            {{"points", Ring(60.0f + 12.0f * static_cast<float>(i % 32), limits::kWallPoints)}});
        chains.push_back(
            {{"points", Ring(66.0f + 12.0f * static_cast<float>(i % 32), limits::kChainPoints)}});
    }
    const json record = {{"kind", "stage"},
                         {"road", {{"points", {{100, 100}, {900, 100}}}}},
                         {"ground", {{"resolution", 33}}},
                         {"dressing",
                          {{"walls", walls},
                           {"trigger_chains", chains},
                           {"trees", {{"enabled", false}}},
                           {"stones", {{"scattered", 0}}}}}};
    const std::string text = record.dump();
    const std::string name = "RALLY_0_ETAPA_1_GRAN_BRETANA";
    auto store = engine::PreferencesStore::Open(":memory:");
    engine::PreferencesStore::SetActive(store.get());
    double end_seconds = 0.0;
    for (auto _ : state) {
        auto runtime = std::make_unique<engine::Runtime>();
        content::RegisterContent(*runtime);
        runtime->GetLoader().Register(name, [&](engine::Scene& scene) {
            auto read = content::TrackRecordReader::Read(text, "walls.json", name);
            // Beyond the record's limit the rings repeat: the engine's side is measured here.
            content::DressingLayout& dressing = read.record.stage.layout.dressing;
            for (std::size_t i = dressing.walls.size(); i < rings; ++i) {
                dressing.walls.push_back(dressing.walls[i % limits::kWalls]);
                dressing.trigger_chains.push_back(dressing.trigger_chains[i % limits::kWalls]);
            }
            content::BuildRaceScene(scene, read);
        });
        const auto start = std::chrono::steady_clock::now();
        runtime->GetLoader().Load(name);
        runtime->Frame(0.02f);
        const auto built = std::chrono::steady_clock::now();
        runtime.reset();
        const auto ended = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(built - start).count());
        end_seconds = std::chrono::duration<double>(ended - built).count();
    }
    state.counters["segments"] = static_cast<double>(rings * limits::kWallPoints * 2);
    state.counters["end_ms"] = end_seconds * 1000.0;
    engine::PreferencesStore::SetActive(nullptr);
}
BENCHMARK(BM_WallRings)->Arg(8)->Arg(32)->Arg(128)->UseManualTime()->Unit(benchmark::kMillisecond);

// The argument is the share of each list's limit, in percent.
BENCHMARK(BM_LargestStageRecord)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestCircuitRecord)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
