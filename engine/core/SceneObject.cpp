/*
 * Works out an object's world transform and active state from its parents and passes changes on to
 * its components and scene. World transforms are not stored: each query climbs the parent chain,
 * so a change to an ancestor shows at once. The active state is cached instead, so SetActive and
 * SetParent end in RefreshActivation to update the subtree. Components are owned here, while
 * parent and children are plain pointers that SetParent keeps matched.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneScript.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("object '" + name_ + "': layer " + std::to_string(layer) +
                     " is outside 0-31; clamped");
        layer = std::clamp(layer, 0, 31);
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (active_self_ == active) {
        return;
    }
    active_self_ = active;
    RefreshActivation();
}

// The flags of the whole subtree are settled before anyone is told. Engine parts hear of
// deactivation directly, newly active objects go to the scene as one group, and objects with
// in_open_batch_ set get neither notice from here.
void SceneObject::RefreshActivation() {
    std::vector<SceneObject*> newly_active;
    std::vector<SceneObject*> newly_inactive;
    UpdateActiveInHierarchy(newly_active, newly_inactive);
    for (SceneObject* object : newly_inactive) {
        if (!object->in_open_batch_) {
            object->NotifyEngineComponents(false);
        }
    }
    std::erase_if(newly_active, [](SceneObject* object) { return object->in_open_batch_; });
    if (!newly_active.empty()) {
        scene_->Activate(newly_active);
    }
}

void SceneObject::UpdateActiveInHierarchy(std::vector<SceneObject*>& newly_active,
                                          std::vector<SceneObject*>& newly_inactive) {
    // This reads the parent's cached flag, so a node must be updated before its children. Under an
    // inactive parent, a child with active_self_ true still yields false.
    const bool now = active_self_ && (parent_ == nullptr || parent_->active_in_hierarchy_);
    if (now != active_in_hierarchy_) {
        active_in_hierarchy_ = now;
        (now ? newly_active : newly_inactive).push_back(this);
    }
    for (SceneObject* child : children_) {
        child->UpdateActiveInHierarchy(newly_active, newly_inactive);
    }
}

void SceneObject::NotifyEngineComponents(bool active) {
    // The index and fixed count let OnActiveChanged add components: the vector may reallocate, and
    // additions are not visited in this pass.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components_[i].get();
        if (dynamic_cast<SceneScript*>(component) == nullptr) {
            component->OnActiveChanged(active);
        }
    }
}

void SceneObject::NotifySceneMove(bool arriving) {
    for (const auto& component : components_) {
        if (dynamic_cast<SceneScript*>(component.get()) == nullptr) {
            component->OnSceneMove(arriving);
        }
    }
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (SceneObject* child : children_) {
        child->CollectSubtree(out);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.object_ = this;
    components_.push_back(std::move(component));
    // By now the owner is set and the component is stored, so OnAttached can reach its object and
    // siblings.
    ref.OnAttached();
    scene_->OnComponentAttached(*this, ref);
}

void SceneObject::SetLocalRotation(const Quat& rotation) {
    local_rotation_ = glm::normalize(rotation);
}

Vec3 SceneObject::Position() const {
    return parent_ ? parent_->TransformPoint(local_position_) : local_position_;
}

void SceneObject::SetPosition(const Vec3& position) {
    local_position_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quat SceneObject::Rotation() const {
    return parent_ ? glm::normalize(parent_->Rotation() * local_rotation_) : local_rotation_;
}

void SceneObject::SetRotation(const Quat& rotation) {
    const Quat world = glm::normalize(rotation);
    // World rotation is parent times local, so the parent's inverse must go on the left.
    local_rotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world;
}

Vec3 SceneObject::LossyScale() const {
    return parent_ ? parent_->LossyScale() * local_scale_ : local_scale_;
}

void SceneObject::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void SceneObject::LookAt(const Vec3& target, const Vec3& world_up) {
    const Vec3 direction = target - Position();
    if (glm::length(direction) > 1e-6f) {
        SetRotation(math::LookRotation(direction, world_up));
    }
}

namespace {
Vec3 SafeDivide(const Vec3& v, const Vec3& by) {
    // A scale axis of zero cannot be undone; it maps to 0 instead of infinity or NaN.
    auto part = [](float a, float b) { return std::abs(b) < 1e-12f ? 0.0f : a / b; };
    return {part(v.x, by.x), part(v.y, by.y), part(v.z, by.z)};
}
}  // namespace

Vec3 SceneObject::TransformPoint(const Vec3& local_point) const {
    // Scale, then rotation, then translation: with position x 10, scale 2 and no rotation, local x
    // 1 becomes 12, and InverseTransformPoint gives (12 - 10) / 2 = 1.
    return Position() + Rotation() * (LossyScale() * local_point);
}

Vec3 SceneObject::InverseTransformPoint(const Vec3& world_point) const {
    return SafeDivide(glm::inverse(Rotation()) * (world_point - Position()), LossyScale());
}

Vec3 SceneObject::TransformDirection(const Vec3& local_direction) const {
    return Rotation() * local_direction;
}

Vec3 SceneObject::InverseTransformDirection(const Vec3& world_direction) const {
    return glm::inverse(Rotation()) * world_direction;
}

Mat4 SceneObject::WorldMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), Position());
    m *= glm::mat4_cast(Rotation());
    return glm::scale(m, LossyScale());
}

bool SceneObject::SetParent(SceneObject* parent, bool keep_world) {
    if (parent == parent_) {
        return true;
    }
    // IsDescendantOf starts at the parent, so the object itself needs its own test. A cycle would
    // make every walk up the parents endless.
    if (parent == this || (parent && parent->IsDescendantOf(*this))) {
        Log::Error("object '" + name_ + "' cannot become a child of itself or its descendant");
        return false;
    }
    if (parent && parent->scene_ != scene_) {
        Log::Error("object '" + name_ + "' cannot take a parent from another scene");
        return false;
    }
    // These must be read before relinking, because they climb through parent_.
    const Vec3 world_position = Position();
    const Quat world_rotation = Rotation();
    const Vec3 world_scale = LossyScale();
    SceneObject* old_parent = parent_;
    if (old_parent) {
        std::erase(old_parent->children_, this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    scene_->OnRootChanged(*this, old_parent);
    if (keep_world) {
        SetPosition(world_position);
        SetRotation(world_rotation);
        // The division is per axis: world scale 6 under parent scale 2 gives local 3, and a parent
        // axis of 0 gives local 0.
        local_scale_ = parent_ ? SafeDivide(world_scale, parent_->LossyScale()) : world_scale;
    }
    // The new parent's active state may differ from the old one's, which changes this subtree even
    // though active_self_ did not.
    RefreshActivation();
    return true;
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

SceneObject* SceneObject::FindChild(std::string_view name_or_path) const {
    const size_t slash = name_or_path.find('/');
    const std::string_view first = name_or_path.substr(0, slash);
    for (SceneObject* child : children_) {
        if (child->name_ == first) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // The first child with a matching name decides the result: for "a/b", a second child
            // "a" is not tried when the first has no "b".
            return child->FindChild(name_or_path.substr(slash + 1));
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (SceneObject* child : children_) {
        if (child->name_ == name) {
            return child;
        }
        // A child's subtree is searched before its next sibling, so a deep match under the first
        // child beats a direct second child.
        if (SceneObject* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

Scene& Component::GetScene() const {
    // Valid only once Attach has set object_, so not in a component's constructor.
    return object_->GetScene();
}

}  // namespace engine
