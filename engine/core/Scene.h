#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"

namespace engine {

class Clock;
class ObjectTemplate;
class SceneScript;

// The objects of one loaded scene, the queries on them, and the per-frame dispatch of the
// scripts' hooks. Its scripts and systems read time from the clock of the runtime that runs it;
// a scene built without one (a tool, a test of its parts) has a clock of its own that stands
// still unless its owner drives it.
class Scene {
  public:
    explicit Scene(std::string name, Clock* clock = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Clock& GetClock() const { return *clock_; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Builds a copy of the template at the given world pose; the copy's OnCreate hooks run
    // before this returns (while a scene is being built, with the rest of the scene).
    SceneObject& Instantiate(const ObjectTemplate& tmpl, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    // The object and its children go at the end of the frame; they get no hook from now on.
    void Destroy(SceneObject& object);
    // The object (moved to the root) survives the next scene loads.
    void KeepAcrossLoads(SceneObject& object);

    // Queries over active objects not being destroyed, in creation order.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindIncludingInactive(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindScript() const {
        for (const auto& object : objects_) {
            if (object->ActiveInHierarchy() && !object->IsBeingDestroyed()) {
                if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAllScripts(bool include_inactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if ((include_inactive || object->ActiveInHierarchy()) && !object->IsBeingDestroyed()) {
                for (T* each : object->GetComponents<T>()) {
                    found.push_back(each);
                }
            }
        }
        return found;
    }
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }

    // The scene's systems, created on first use.
    template <class T>
    T& System() {
        for (auto& [type, system] : systems_) {
            if (type == std::type_index(typeid(T))) {
                return static_cast<T&>(*system);
            }
        }
        auto system = std::make_unique<T>(*this);
        T& ref = *system;
        systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (const auto& [type, system] : systems_) {
            if (type == std::type_index(typeid(T))) {
                return static_cast<T*>(system.get());
            }
        }
        return nullptr;
    }

    // While a batch is open (a scene or a template being built), new objects wait; closing the
    // outermost batch activates them, runs OnCreate in creation order, then OnActivate.
    void BeginBatch();
    void EndBatch();

    // The frame loop's steps.
    void RunFrameBegin();
    void RunPhysicsTicks();
    void RunFixedStep(float dt);
    void RunBegins();
    void RunTicks();
    void RunSequences(double now, std::uint64_t frame);
    void RunLateTicks();
    void RunFrameEnd();
    void FlushDestroyed();

    // Moves the kept objects of `from` into this scene.
    void AdoptKeptObjects(Scene& from);

  private:
    friend class SceneObject;
    friend class SceneScript;

    void Register(SceneObject& object, std::unique_ptr<SceneObject> owned);
    void OnComponentAttached(SceneObject& object, Component& component);
    void OnRootChanged(SceneObject& object, SceneObject* old_parent);
    void Activate(const std::vector<SceneObject*>& newly_active);
    void ScriptEnabled(SceneScript& script);
    bool InBatch() const { return batch_depth_ > 0; }

    std::string name_;
    std::unique_ptr<Clock> own_clock_;
    Clock* clock_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneScript*> scripts_;
    std::vector<SceneScript*> pending_begin_;
    std::vector<SceneScript*> begin_scratch_;
    std::vector<SceneObject*> batch_objects_;
    std::vector<SceneObject*> to_destroy_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    int batch_depth_ = 0;
    bool destroying_all_ = false;
};

}  // namespace engine
