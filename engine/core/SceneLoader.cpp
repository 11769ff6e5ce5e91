/*
 * Keeps scene builders by name and splits a load into steps: Load only stores a name, TakePending
 * hands it out once, BuilderFor finds its builder, and NotifyLoaded records the active name and
 * tells the listeners. A Subscription erases its listener through a raw pointer, so the loader
 * must outlive it.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/Log.h"

namespace engine {

SceneLoader::Subscription::Subscription(Subscription&& other) noexcept
    : loader_(other.loader_), id_(other.id_) {
    // Clearing the source keeps its destructor from erasing the listener that now belongs to this
    // handle.
    other.loader_ = nullptr;
}

SceneLoader::Subscription& SceneLoader::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        loader_ = other.loader_;
        id_ = other.id_;
        other.loader_ = nullptr;
    }
    return *this;
}

void SceneLoader::Subscription::Reset() {
    if (loader_) {
        loader_->listeners_.erase(id_);
        loader_ = nullptr;
    }
}

void SceneLoader::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneLoader::Has(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::vector<std::string> SceneLoader::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) {
        names.push_back(name);
    }
    return names;
}

const SceneLoader::Builder* SceneLoader::BuilderFor(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

bool SceneLoader::Load(std::string_view name) {
    if (!Has(name)) {
        Log::Error("cannot load scene '" + std::string(name) +
                   "': no scene has that name; staying in '" + active_name_ + "'");
        return false;
    }
    pending_ = std::string(name);
    return true;
}

SceneLoader::Subscription SceneLoader::OnSceneLoaded(LoadedListener listener) {
    const int id = next_listener_++;
    listeners_.emplace(id, std::move(listener));
    return Subscription(this, id);
}

std::optional<std::string> SceneLoader::TakePending() {
    std::optional<std::string> taken;
    // Swapping leaves pending_ empty; moving from it would leave it engaged, and HasPending would
    // stay true.
    taken.swap(pending_);
    return taken;
}

void SceneLoader::NotifyLoaded(const std::string& name) {
    active_name_ = name;
    // A listener may unsubscribe itself (or subscribe others) while being told.
    std::vector<int> ids;
    // Walking a copy of the ids means a listener added meanwhile waits for the next load, and one
    // removed is skipped by the lookup.
    for (const auto& [id, listener] : listeners_) {
        ids.push_back(id);
    }
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it != listeners_.end()) {
            // The copy keeps the callable alive while it runs, even if it erases its own map
            // entry.
            LoadedListener listener = it->second;
            listener(name);
        }
    }
}

}  // namespace engine
