/*
 * Owns a scene's objects and decides when their scripts' hooks run. New objects go through
 * Register, and their components are woken either at once, on attachment, or together in Activate
 * when the outermost batch closes. The Run methods then walk the script and system lists in the
 * order the runtime calls them. Destroy only marks objects; FlushDestroyed detaches and frees them
 * at the end of the frame. The script, root and waiting lists hold plain pointers into the owning
 * object list, so they must be purged before objects are freed.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneScript.h"

namespace engine {

// Without a clock from outside the scene owns one, so clock_ is set either way.
Scene::Scene(std::string name, Clock* clock)
    : name_(std::move(name)),
      own_clock_(clock == nullptr ? std::make_unique<Clock>() : nullptr),
      clock_(clock == nullptr ? own_clock_.get() : clock) {}

Scene::~Scene() {
    destroying_all_ = true;
    // Components leave their systems before the systems go.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        SceneObject& object = **it;
        object.destroying_ = true;
        // Detaching runs newest first, for objects and for the components of each.
        for (auto c = object.components_.rbegin(); c != object.components_.rend(); ++c) {
            (*c)->OnDetached();
        }
    }
    // These lists point into the objects, so they are emptied before the objects are freed.
    scripts_.clear();
    pending_begin_.clear();
    objects_.clear();
    systems_.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& object = *owned;
    if (parent && (parent->scene_ != this || parent->destroying_)) {
        Log::Error("object '" + object.name_ +
                   "' created under a parent that cannot take it; "
                   "placed at the root");
        parent = nullptr;
    }
    object.parent_ = parent;
    if (parent) {
        parent->children_.push_back(&object);
        object.active_in_hierarchy_ = parent->active_in_hierarchy_;
    } else {
        roots_.push_back(&object);
    }
    Register(object, std::move(owned));
    return object;
}

void Scene::Register(SceneObject& object, std::unique_ptr<SceneObject> owned) {
    objects_.push_back(std::move(owned));
    // Marks the object so that components attached to it wait for EndBatch instead of waking one
    // by one.
    if (InBatch()) {
        object.in_open_batch_ = true;
        batch_objects_.push_back(&object);
    }
}

SceneObject& Scene::Instantiate(const ObjectTemplate& tmpl, const Vec3& position,
                                const Quat& rotation, SceneObject* parent) {
    // The batch holds back the copy's hooks until it has its parent and its place, so OnCreate
    // sees the final position. Inside an outer batch the hooks wait for that one to close.
    BeginBatch();
    SceneObject& root = tmpl.Build(*this);
    if (parent) {
        root.SetParent(parent, false);
    }
    root.SetPositionAndRotation(position, rotation);
    EndBatch();
    return root;
}

// Nothing is freed here: the whole subtree is marked, which hides it from the lookups and the
// later hooks, while references to it stay valid until FlushDestroyed. Destroying an object twice
// does nothing.
void Scene::Destroy(SceneObject& object) {
    if (object.destroying_) {
        return;
    }
    std::vector<SceneObject*> subtree;
    object.CollectSubtree(subtree);
    for (SceneObject* each : subtree) {
        each->destroying_ = true;
    }
    to_destroy_.push_back(&object);
}

void Scene::KeepAcrossLoads(SceneObject& object) {
    // AdoptKeptObjects looks for kept objects among the roots only, so a child has to become a
    // root first.
    if (object.parent_) {
        object.SetParent(nullptr, true);
    }
    object.kept_across_loads_ = true;
}

// Returns the first match in list order, so with duplicate names the object that joined this scene
// earliest wins.
SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->active_in_hierarchy_ && !object->destroying_ && object->name_ == name) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Scene::FindIncludingInactive(std::string_view name) const {
    for (const auto& object : objects_) {
        if (!object->destroying_ && object->name_ == name) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->active_in_hierarchy_ && !object->destroying_ && object->tag_ == tag) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_) {
        if (object->active_in_hierarchy_ && !object->destroying_ && object->tag_ == tag) {
            found.push_back(object.get());
        }
    }
    return found;
}

void Scene::BeginBatch() {
    ++batch_depth_;
}

void Scene::EndBatch() {
    if (batch_depth_ == 0) {
        return;
    }
    // Only the outermost batch wakes objects: with two open, the first EndBatch takes the depth
    // from 2 to 1 and returns.
    if (--batch_depth_ > 0) {
        return;
    }
    std::vector<SceneObject*> built;
    // Takes the list away before any hook runs, so a hook that opens a batch of its own fills a
    // fresh one.
    built.swap(batch_objects_);
    for (SceneObject* object : built) {
        object->in_open_batch_ = false;
    }
    std::erase_if(built, [](SceneObject* object) {
        return !object->active_in_hierarchy_ || object->destroying_;
    });
    Activate(built);
}

void Scene::OnComponentAttached(SceneObject& object, Component& component) {
    auto* script = dynamic_cast<SceneScript*>(&component);
    if (script) {
        scripts_.push_back(script);
    }
    // Objects in an open batch are woken by EndBatch; inactive or doomed ones get no hook here.
    if (object.in_open_batch_ || !object.active_in_hierarchy_ || object.destroying_) {
        return;
    }
    if (!script) {
        component.OnActiveChanged(true);
        return;
    }
    // Set before OnCreate runs, so that nothing the hook sets off can create the script a second
    // time.
    script->created_ = true;
    pending_begin_.push_back(script);
    script->OnCreate();
    // OnCreate may have disabled the script or deactivated or destroyed its object, so the state
    // is read again.
    if (script->enabled_ && object.active_in_hierarchy_ && !object.destroying_) {
        script->OnActivate();
    }
}

void Scene::Activate(const std::vector<SceneObject*>& newly_active) {
    // Engine parts first (colliders in the world before any script casts a ray), then every
    // OnCreate in creation order, then every OnActivate.
    for (SceneObject* object : newly_active) {
        object->NotifyEngineComponents(true);
    }
    std::vector<SceneScript*> activated;
    for (SceneObject* object : newly_active) {
        // The count is fixed beforehand because OnCreate may add components. With two at the
        // start, a third added by a hook has already been woken by OnComponentAttached, and
        // visiting it here would activate it twice.
        const size_t count = object->components_.size();
        for (size_t i = 0; i < count; ++i) {
            auto* script = dynamic_cast<SceneScript*>(object->components_[i].get());
            if (!script) {
                continue;
            }
            if (!script->created_ && object->active_in_hierarchy_ && !object->destroying_) {
                script->created_ = true;
                pending_begin_.push_back(script);
                script->OnCreate();
            }
            activated.push_back(script);
        }
    }
    // Runs after every OnCreate above, and checks again because any of those hooks may have
    // switched off or destroyed another script's object.
    for (SceneScript* script : activated) {
        const SceneObject& object = script->Object();
        if (script->created_ && script->enabled_ && object.active_in_hierarchy_ &&
            !object.destroying_) {
            script->OnActivate();
        }
    }
}

// Expects parent_ to hold the new parent already; a null old parent means the object was listed as
// a root.
void Scene::OnRootChanged(SceneObject& object, SceneObject* old_parent) {
    if (old_parent == nullptr) {
        std::erase(roots_, &object);
    }
    if (object.parent_ == nullptr) {
        roots_.push_back(&object);
    }
}

void Scene::RunFrameBegin() {
    // The size is read on each pass, so a system added by another's FrameBegin still runs in this
    // frame.
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].second->FrameBegin();
    }
}

void Scene::RunPhysicsTicks() {
    // Scripts attached during the pass are left for the next one. Indexing stays valid when the
    // list grows, where an iterator would not.
    const size_t count = scripts_.size();
    for (size_t i = 0; i < count; ++i) {
        if (scripts_[i]->IsRunning()) {
            scripts_[i]->PhysicsTick();
        }
    }
}

void Scene::RunFixedStep(float dt) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].second->FixedStep(dt);
    }
}

void Scene::RunBegins() {
    if (pending_begin_.empty()) {
        return;
    }
    // The waiting list and its scratch trade buffers, so scripts that keep waiting (disabled
    // ones) cost no allocation frame after frame.
    std::vector<SceneScript*>& waiting = begin_scratch_;
    waiting.clear();
    // Scripts created by an OnBegin land in the emptied list and begin in the next call, not in
    // this loop.
    waiting.swap(pending_begin_);
    for (SceneScript* script : waiting) {
        const SceneObject& object = script->Object();
        if (object.destroying_) {
            continue;
        }
        if (script->enabled_ && object.active_in_hierarchy_) {
            script->begun_ = true;
            script->OnBegin();
        } else {
            // A disabled or inactive script keeps its place in the queue and gets its OnBegin once
            // it can run.
            pending_begin_.push_back(script);
        }
    }
}

void Scene::RunTicks() {
    const size_t count = scripts_.size();
    for (size_t i = 0; i < count; ++i) {
        if (scripts_[i]->IsRunning()) {
            scripts_[i]->Tick();
        }
    }
}

void Scene::RunSequences(double now, std::uint64_t frame) {
    const size_t count = scripts_.size();
    for (size_t i = 0; i < count; ++i) {
        SceneScript* script = scripts_[i];
        const SceneObject& object = script->Object();
        // Looks at the object only and not at enabled_, so disabling a script does not by itself
        // stop its sequences here.
        if (object.active_in_hierarchy_ && !object.destroying_) {
            script->RunSequences(now, frame);
        }
    }
}

void Scene::RunLateTicks() {
    const size_t count = scripts_.size();
    for (size_t i = 0; i < count; ++i) {
        if (scripts_[i]->IsRunning()) {
            scripts_[i]->LateTick();
        }
    }
}

void Scene::RunFrameEnd() {
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i].second->FrameEnd();
    }
}

void Scene::FlushDestroyed() {
    while (!to_destroy_.empty()) {
        to_destroy_.clear();
        // Detaching may destroy more objects; they go in the next round.
        std::vector<SceneObject*> doomed;
        // The marks, not the request list, say what goes: Destroy queues just the top of a subtree
        // but marks all of it.
        for (const auto& object : objects_) {
            if (object->destroying_) {
                doomed.push_back(object.get());
            }
        }
        for (SceneObject* object : doomed) {
            // Only links from a surviving parent need cutting; a doomed parent goes together with
            // its child list.
            if (object->parent_ && !object->parent_->destroying_) {
                std::erase(object->parent_->children_, object);
            }
            if (object->parent_ == nullptr) {
                std::erase(roots_, object);
            }
            for (auto c = object->components_.rbegin(); c != object->components_.rend(); ++c) {
                (*c)->OnDetached();
            }
        }
        // The tests below read each script's object, so they must run before the objects are
        // freed.
        std::erase_if(scripts_, [](SceneScript* s) { return s->Object().destroying_; });
        std::erase_if(pending_begin_, [](SceneScript* s) { return s->Object().destroying_; });
        std::erase_if(batch_objects_, [](SceneObject* o) { return o->destroying_; });
        std::erase_if(objects_,
                      [](const std::unique_ptr<SceneObject>& o) { return o->destroying_; });
    }
}

// Moves the kept roots with their whole subtrees out of the old scene, keeping their order.
// Objects, scripts and waiting OnBegins change lists without being rebuilt, so scripts keep their
// state and addresses.
void Scene::AdoptKeptObjects(Scene& from) {
    std::vector<SceneObject*> moving;
    for (SceneObject* root : from.roots_) {
        if (root->kept_across_loads_ && !root->destroying_) {
            root->CollectSubtree(moving);
        }
    }
    if (moving.empty()) {
        return;
    }
    // Sent while scene_ still names the old scene, so that parts can leave its systems.
    for (SceneObject* object : moving) {
        if (object->active_in_hierarchy_) {
            object->NotifySceneMove(false);
        }
    }
    auto is_moving = [&](const SceneObject* o) {
        return std::find(moving.begin(), moving.end(), o) != moving.end();
    };
    for (auto& owned : from.objects_) {
        if (owned && is_moving(owned.get())) {
            owned->scene_ = this;
            if (owned->parent_ == nullptr) {
                roots_.push_back(owned.get());
            }
            objects_.push_back(std::move(owned));
        }
    }
    // Moving ownership left null entries behind; they go before anything walks the old list again.
    std::erase_if(from.objects_, [](const std::unique_ptr<SceneObject>& o) { return !o; });
    std::erase_if(from.roots_, is_moving);
    auto move_scripts = [&](std::vector<SceneScript*>& source, std::vector<SceneScript*>& target) {
        for (SceneScript* script : source) {
            if (is_moving(&script->Object())) {
                target.push_back(script);
            }
        }
        std::erase_if(source, [&](SceneScript* s) { return is_moving(&s->Object()); });
    };
    move_scripts(from.scripts_, scripts_);
    // A kept script that has not begun yet still gets its OnBegin, now from this scene.
    move_scripts(from.pending_begin_, pending_begin_);
    // Arrival is announced only after everything has moved, so each part finds the new scene and
    // its whole subtree in place.
    for (SceneObject* object : moving) {
        if (object->active_in_hierarchy_) {
            object->NotifySceneMove(true);
        }
    }
}

}  // namespace engine
