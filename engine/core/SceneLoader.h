#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Scenes by name. A load takes place at the start of the next frame; an unknown name is logged
// and changes nothing.
class SceneLoader {
  public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(const std::string&)>;

    // A listener registration; it ends when this handle goes.
    class Subscription {
      public:
        Subscription() = default;
        Subscription(SceneLoader* loader, int id) : loader_(loader), id_(id) {}
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        void Reset();

      private:
        SceneLoader* loader_ = nullptr;
        int id_ = 0;
    };

    SceneLoader() = default;
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    const Builder* BuilderFor(std::string_view name) const;

    // Asks for `name` to replace the active scene at the start of the next frame (the last
    // request of a frame wins). Returns false, logging why, when no scene has that name.
    bool Load(std::string_view name);
    const std::string& ActiveSceneName() const { return active_name_; }

    // Called with the scene's name after every load.
    [[nodiscard]] Subscription OnSceneLoaded(LoadedListener listener);

    // For the runtime.
    std::optional<std::string> TakePending();
    bool HasPending() const { return pending_.has_value(); }
    void NotifyLoaded(const std::string& name);

  private:
    std::map<std::string, Builder, std::less<>> builders_;
    std::map<int, LoadedListener> listeners_;
    std::optional<std::string> pending_;
    std::string active_name_;
    int next_listener_ = 1;
};

}  // namespace engine
