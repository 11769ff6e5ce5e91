#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Scene;
class SceneScript;

// A node of the scene: name, tag, layer, active flag, a transform relative to its parent, its
// children in order, and the components (scripts and engine parts) attached to it.
class SceneObject {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Layers 0 to 31; other values are clamped into that range with a warning.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return active_self_; }
    bool ActiveInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return destroying_; }

    Scene& GetScene() const { return *scene_; }

    // Transform, local to the parent.
    const Vec3& LocalPosition() const { return local_position_; }
    void SetLocalPosition(const Vec3& position) { local_position_ = position; }
    const Quat& LocalRotation() const { return local_rotation_; }
    void SetLocalRotation(const Quat& rotation);
    const Vec3& LocalScale() const { return local_scale_; }
    void SetLocalScale(const Vec3& scale) { local_scale_ = scale; }
    Vec3 LocalEulerAngles() const { return math::ToEuler(local_rotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    // Transform in the world.
    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    Vec3 Forward() const { return Rotation() * math::Forward(); }
    Vec3 Right() const { return Rotation() * math::Right(); }
    Vec3 Up() const { return Rotation() * math::Up(); }
    // Turns the object so its forward axis points at `target`.
    void LookAt(const Vec3& target, const Vec3& world_up = math::Up());
    void Translate(const Vec3& offset) { SetPosition(Position() + offset); }
    void Rotate(const Quat& local_turn) { SetLocalRotation(local_rotation_ * local_turn); }

    Vec3 TransformPoint(const Vec3& local_point) const;
    Vec3 InverseTransformPoint(const Vec3& world_point) const;
    Vec3 TransformDirection(const Vec3& local_direction) const;
    Vec3 InverseTransformDirection(const Vec3& world_direction) const;
    Mat4 WorldMatrix() const;

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    // Re-parents the object (null: to the scene root). With `keep_world` the object keeps its
    // place in the world; otherwise its local values are kept. Parenting an object to itself or
    // to one of its descendants is refused.
    bool SetParent(SceneObject* parent, bool keep_world = true);
    const std::vector<SceneObject*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const;
    // Direct child by name, or a path "a/b/c" of names below this object.
    SceneObject* FindChild(std::string_view name_or_path) const;
    // First object with this name in the subtree below (this object excluded), depth first.
    SceneObject* FindDescendant(std::string_view name) const;
    bool IsDescendantOf(const SceneObject& ancestor) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T, class... Args>
    T& AddScript(Args&&... args) {
        return AddComponent<T>(std::forward<Args>(args)...);
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // First component of the type on this object or below it (active objects only unless
    // `include_inactive`).
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (SceneObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(include_inactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void CollectComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) {
            return;
        }
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                out.push_back(typed);
            }
        }
        for (SceneObject* child : children_) {
            child->CollectComponentsInChildren(out, include_inactive);
        }
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(std::vector<SceneObject*>& newly_active,
                                 std::vector<SceneObject*>& newly_inactive);
    void RefreshActivation();
    void NotifyEngineComponents(bool active);
    void NotifySceneMove(bool arriving);
    void CollectSubtree(std::vector<SceneObject*>& out);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroying_ = false;
    bool kept_across_loads_ = false;
    bool in_open_batch_ = false;
    Vec3 local_position_{0.0f};
    Quat local_rotation_ = math::Identity();
    Vec3 local_scale_{1.0f};
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace engine
