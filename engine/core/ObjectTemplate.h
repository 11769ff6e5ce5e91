#pragma once

#include <functional>
#include <string>

namespace engine {

class Scene;
class SceneObject;

// A packaged object tree (a car, a wall, an effects set). Instantiating it builds a fresh copy
// in a scene with the scripts and the designer values its builder sets, wired to the copy's own
// objects.
class ObjectTemplate {
  public:
    using Builder = std::function<SceneObject&(Scene&)>;

    ObjectTemplate(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& Name() const { return name_; }
    SceneObject& Build(Scene& scene) const { return builder_(scene); }

  private:
    std::string name_;
    Builder builder_;
};

}  // namespace engine
