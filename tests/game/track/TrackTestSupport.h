#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "content/Content.h"
#include "content/scenes/RaceScenes.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/storage/PreferencesStore.h"
#include "tests/support/EstadoLimpio.h"

namespace content {

inline void PrintTo(const RaceSceneEntry& entry, std::ostream* out) {
    *out << entry.name;
}

}  // namespace content

namespace track_test {

// A scene loaded by name the way the game loads it (its scripts find the runtime, the saves and
// the active scene's name), kept until this goes. One at a time.
class LoadedScene {
  public:
    explicit LoadedScene(const std::string& name,
                         const std::function<void(engine::Scene&)>& builder = {})
        : runtime_(std::make_unique<engine::Runtime>()) {
        content::RegisterContent(*runtime_);
        if (builder) {
            runtime_->GetLoader().Register(name, builder);
        }
        runtime_->GetLoader().Load(name);
        runtime_->Frame(0.02f);
    }
    LoadedScene(const LoadedScene&) = delete;
    LoadedScene& operator=(const LoadedScene&) = delete;

    engine::Scene& Scene() const { return runtime_->ActiveScene(); }
    engine::Runtime& Runtime() const { return *runtime_; }
    const content::TrackInfo& Info() const {
        return *Scene().Find(content::track_names::kTrack)->GetComponent<content::TrackInfo>();
    }

  private:
    rally_test::EstadoLimpio estado_;
    std::unique_ptr<engine::Runtime> runtime_;
};

// A volume is its object's box: centred on the object, its scale edge to edge.
inline bool InsideVolume(const engine::SceneObject& volume, const engine::Vec3& point) {
    const engine::Vec3 local = glm::inverse(volume.Rotation()) * (point - volume.Position());
    const engine::Vec3 half = 0.5f * volume.LossyScale();
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y &&
           std::abs(local.z) <= half.z;
}

}  // namespace track_test
