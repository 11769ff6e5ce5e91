// The engine's own cost per frame: 1,000 objects with 3 scripts each, no physics or drawing.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneScript.h"

namespace {

// Each hook does one small field update, so the measured time is mostly the engine's work in
// reaching 3,000 scripts and not the scripts' own.
class Spinner : public engine::SceneScript {
  public:
    void Tick() override { angle_ += Time().DeltaTime(); }
    void PhysicsTick() override { steps_ += 1; }
    void LateTick() override { last_ = angle_ * 0.5f; }

  private:
    float angle_ = 0.0f;
    float last_ = 0.0f;
    int steps_ = 0;
};

void BM_FrameLoop1000Objects(benchmark::State& state) {
    engine::Runtime runtime;
    // The builder only runs when Load asks for the scene, so it has to be registered under the
    // same name first.
    runtime.GetLoader().Register("Bench", [](engine::Scene& scene) {
        for (int i = 0; i < 1000; ++i) {
            engine::SceneObject& object = scene.CreateObject("object");
            for (int s = 0; s < 3; ++s) {
                object.AddScript<Spinner>();
            }
        }
    });
    runtime.GetLoader().Load("Bench");
    // One frame outside the timed loop keeps first-frame work out of the average.
    runtime.Frame(0.02f);
    for (auto _ : state) {
        runtime.Frame(0.02f);
    }
}
BENCHMARK(BM_FrameLoop1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
