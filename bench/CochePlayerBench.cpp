// One frame of the player's car on the flat test ground: every hook of the car, its controls
// and cameras, and the physics step, without drawing. The car drives at speed and weaves, so
// the steering, gears, surface and drift effects all do their work.
#include <benchmark/benchmark.h>

#include <cmath>

#include "tests/game/PistaPrueba.h"

namespace {

void BM_FrameCochePlayer(benchmark::State& state) {
    coche_test::PistaPrueba pista("Tierra", 5);
    pista.Acelerar(true);
    pista.Segundos(6.0f);
    int frame = 0;
    for (auto _ : state) {
        if (pista.coche->Position().z > 7000.0f || std::abs(pista.coche->Position().x) > 250.0f) {
            // Back to the start of the ground at the same speed.
            const engine::Vec3 velocidad = pista.body->Velocity();
            pista.body->Teleport(engine::Vec3(0.0f, 0.05f, 0.0f), engine::math::Identity());
            pista.body->SetVelocity(glm::length(velocidad) * engine::math::Forward());
        }
        if (frame % 100 == 0) {
            const bool derecha = (frame / 100) % 2 == 0;
            pista.Derecha(derecha);
            pista.Izquierda(!derecha);
        }
        pista.host.Step();
        ++frame;
    }
    state.counters["km_h"] = pista.Kmh();
}
BENCHMARK(BM_FrameCochePlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
