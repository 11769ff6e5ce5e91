#pragma once

#include <string>
#include <vector>

#include "content/track/RaceSceneKind.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// Lists what the race scripts look for in a race scene and do not find there. The track group
// covers the terrain, road, points and volumes that the scene's builder places; the race
// scripts group covers the scripts that the race wiring attaches; the camera views group the
// tilt-driven camera rig, whose script comes with the camera views.
class SceneChecker {
  public:
    enum class Group { Track, RaceScripts, CameraViews };
    enum class Applies { Both, Stage, Circuit };
    enum class Kind {
        // An object named `name` (active or not).
        Object,
        // An object named `name` tagged with one of `values`, with a solid collider.
        TaggedGround,
        // An object named `name` with at least `count` children, each tagged with one of
        // `values` and with a solid collider.
        TaggedChildren,
        // An object named `name` with a trigger collider.
        Volume,
        // An object named `name` with at least `count` children, each with a trigger collider.
        ChildVolumes,
        // Objects named `name` + 0 to `name` + (`count` − 1).
        NumberedObjects,
        // An object named `name` with at least `count` children.
        Children,
        // For each tag of `values` an object named `name` + tag with at least `count` children
        // with trigger colliders, of which only the first is active.
        Chains,
        // The object named `name` carries every script of `scripts`.
        Scripts,
        // Every child of the object named `name` carries every script of `scripts`.
        ChildScripts,
        // For each tag of `values` the object named `name` + tag carries the first script of
        // `scripts` and each of its children the others.
        ChainScripts,
    };

    struct Requirement {
        Group group;
        Applies applies;
        Kind kind;
        std::string name;
        std::vector<std::string> values = {};
        int count = 0;
        std::vector<std::string> scripts = {};
    };

    // The table of things a race scene must hold.
    static const std::vector<Requirement>& Requirements();
    // One line per missing thing, naming the scene; empty when nothing of the group is missing.
    static std::vector<std::string> Check(const engine::Scene& scene, RaceSceneKind kind,
                                          Group group);
    // The class name, without namespaces, of each script and part on an object.
    static std::vector<std::string> ScriptNames(const engine::SceneObject& object);

  private:
    static void CheckOne(const engine::Scene& scene, const Requirement& r,
                         std::vector<std::string>& missing);
};

}  // namespace content
