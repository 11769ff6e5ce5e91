#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "content/scenes/RaceScenes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

namespace content {

inline void PrintTo(const RaceSceneEntry& entry, std::ostream* out) {
    *out << entry.name;
}

}  // namespace content

namespace track_test {

// A race scene built the way the loader builds it.
inline std::unique_ptr<engine::Scene> BuildScene(const content::RaceSceneEntry& entry) {
    auto scene = std::make_unique<engine::Scene>(entry.name);
    scene->BeginBatch();
    entry.build(*scene);
    scene->EndBatch();
    return scene;
}

inline const content::RaceSceneEntry& Entry(const std::string& name) {
    for (const content::RaceSceneEntry& entry : content::RaceScenes()) {
        if (entry.name == name) {
            return entry;
        }
    }
    return content::RaceScenes().front();
}

// A volume is its object's box: centred on the object, its scale edge to edge.
inline bool InsideVolume(const engine::SceneObject& volume, const engine::Vec3& point) {
    const engine::Vec3 local = glm::inverse(volume.Rotation()) * (point - volume.Position());
    const engine::Vec3 half = 0.5f * volume.LossyScale();
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y &&
           std::abs(local.z) <= half.z;
}

}  // namespace track_test
