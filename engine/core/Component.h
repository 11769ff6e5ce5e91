#pragma once

namespace engine {

class Scene;
class SceneObject;

// Anything attached to a scene object: the game's scripts and the engine's own parts (bodies,
// colliders, sound sources, renderers, widgets). Engine parts follow their object through the
// three notifications below; scripts get the game's hooks instead (SceneScript).
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *object_; }
    Scene& GetScene() const;

    template <class T>
    T* GetComponent() const;

  protected:
    // The component has been added to its object.
    virtual void OnAttached() {}
    // The object has become active or inactive in the hierarchy.
    virtual void OnActiveChanged(bool /*active*/) {}
    // A kept object is moving to the next scene: called leaving the old one (false) and arriving
    // in the new one (true). Parts tied to a scene's systems move with it; by default that reads
    // as inactive in the old scene and active in the new one.
    virtual void OnSceneMove(bool arriving) { OnActiveChanged(arriving); }
    // The object is being destroyed.
    virtual void OnDetached() {}

  private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
};

}  // namespace engine
