// A race frame of the nine computer cars with the player's car on the practice oval (every
// hook and one physics step, no drawing), and a whole three-lap race run headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "content/Content.h"
#include "content/aicars/CochesIA.h"
#include "content/aicars/OvaloPruebasIA.h"
#include "content/cars/CochesPlayer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/PreferencesStore.h"
#include "game/ai/ControlCocheIA.h"
#include "game/ai/Waypoint.h"

namespace {

constexpr float kPaso = 0.02f;

struct Carrera {
    std::unique_ptr<engine::PreferencesStore> store = engine::PreferencesStore::Open(":memory:");
    engine::Runtime runtime;
    std::vector<rally::ControlCocheIA*> cars;

    Carrera() {
        engine::PreferencesStore::SetActive(store.get());
        content::RegisterContent(runtime);
        runtime.GetLoader().Register("OVALO", [this](engine::Scene& scene) {
            cars = content::OvaloPruebasIA::Construir(scene, content::kMaximoCochesOvalo, 243);
            // The player's car waits on the grid behind the field.
            content::ConstruirCochePlayer(scene, 0).SetPosition({90.0f, 0.2f, -80.0f});
        });
        runtime.GetLoader().Load("OVALO");
        runtime.Frame(kPaso);
    }
    ~Carrera() { engine::PreferencesStore::SetActive(nullptr); }
};

void BM_CochesIAFotogramaDeCarrera(benchmark::State& state) {
    Carrera carrera;
    // Into the race, with the field spread round the first corner.
    for (int i = 0; i < 500; ++i) {
        carrera.runtime.Frame(kPaso);
    }
    for (auto _ : state) {
        carrera.runtime.Frame(kPaso);
    }
}
BENCHMARK(BM_CochesIAFotogramaDeCarrera)->Unit(benchmark::kMicrosecond);

// The computer cars' own hooks for one frame and one physics step; "allocations" must stay 0.
void BM_CochesIAGuionesDeNueveCoches(benchmark::State& state) {
    Carrera carrera;
    for (int i = 0; i < 500; ++i) {
        carrera.runtime.Frame(kPaso);
    }
    const long long antes = AllocationCounter::Count();
    long long vueltas = 0;
    for (auto _ : state) {
        for (rally::ControlCocheIA* ia : carrera.cars) {
            ia->PhysicsTick();
            ia->Tick();
        }
        ++vueltas;
    }
    state.counters["allocations"] =
        static_cast<double>(AllocationCounter::Count() - antes) / static_cast<double>(vueltas);
}
BENCHMARK(BM_CochesIAGuionesDeNueveCoches)->Unit(benchmark::kMicrosecond);

// Reports simulated race seconds per wall-clock second as "sim_s_per_s".
void BM_CochesIACarreraTresVueltas(benchmark::State& state) {
    double simulado = 0.0;
    for (auto _ : state) {
        // Building the scene (and synthesising the player car's sounds) is not the race.
        state.PauseTiming();
        auto carrera_creada = std::make_unique<Carrera>();
        state.ResumeTiming();
        Carrera& carrera = *carrera_creada;
        std::vector<rally::Waypoint*> ultimo;
        std::vector<int> cambios(carrera.cars.size(), 0);
        for (const rally::ControlCocheIA* ia : carrera.cars) {
            ultimo.push_back(ia->active_waypoint);
        }
        const int objetivo = 3 * content::kWaypointsOvalo;
        int frames = 0;
        while (frames < 50 * 400 &&
               !std::ranges::all_of(cambios, [&](int n) { return n >= objetivo; })) {
            carrera.runtime.Frame(kPaso);
            ++frames;
            for (std::size_t c = 0; c < carrera.cars.size(); ++c) {
                if (carrera.cars[c]->active_waypoint != ultimo[c]) {
                    ultimo[c] = carrera.cars[c]->active_waypoint;
                    ++cambios[c];
                }
            }
        }
        simulado += frames * kPaso;
        state.PauseTiming();
        carrera_creada.reset();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulado, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CochesIACarreraTresVueltas)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
