#pragma once

#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/physics/MeshCollider.h"

namespace dressing_test {

// A scene of the given name built by `builder` with the game's content registered, loaded the
// way the game loads a scene, then run frame by frame (1/50 s each).
class DressedScene {
  public:
    DressedScene(const std::string& name, const std::function<void(engine::Scene&)>& builder) {
        content::RegisterContent(runtime_);
        runtime_.GetLoader().Register(name, builder);
        runtime_.GetLoader().Load(name);
        runtime_.Frame(kFrame);
    }
    static constexpr float kFrame = 0.02f;

    engine::Scene& Scene() { return runtime_.ActiveScene(); }
    engine::Runtime& Runtime() { return runtime_; }
    // Runs frames until the game clock reaches `seconds`.
    void RunUntil(float seconds) {
        while (runtime_.GetClock().TimePrecise() < seconds - 1e-4) {
            runtime_.Frame(kFrame);
        }
    }

  private:
    engine::Runtime runtime_;
};

// Flat static ground tagged `tag`: a quad `size.x` by `size.z` with its top at `centre`,
// tilted `tilt` degrees about x. (Rays meet large boxes imprecisely; triangles exactly.)
inline engine::SceneObject& Ground(engine::Scene& scene, const std::string& tag,
                                   const engine::Vec3& centre, const engine::Vec3& size,
                                   float tilt = 0.0f) {
    engine::SceneObject& ground = scene.CreateObject("Suelo_" + tag);
    ground.SetTag(tag);
    ground.SetPosition(centre);
    ground.SetLocalEulerAngles({tilt, 0.0f, 0.0f});
    const float x = 0.5f * size.x;
    const float z = 0.5f * size.z;
    // Facing up: cross(b - a, c - a) points along +y.
    ground.AddComponent<engine::MeshCollider>(
        std::vector<engine::Vec3>{{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}},
        std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    return ground;
}

inline float Heading(const engine::SceneObject& object) {
    const engine::Vec3 f = object.Forward();
    return std::atan2(f.x, f.z) * engine::math::kRadToDeg;
}

}  // namespace dressing_test
