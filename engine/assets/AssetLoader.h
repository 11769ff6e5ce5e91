#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// Packaged assets (object templates, sound clips, textures) by path. Content registers a
// factory per path; the asset is made on first load and kept until a scene change finds nothing
// holding it (a race's cars and their liveries go with the race, and are made again for the next).
class AssetLoader {
  public:
    template <class T>
    void Register(std::string path, std::function<std::shared_ptr<T>()> factory) {
        Entry entry{std::type_index(typeid(T)),
                    [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); },
                    nullptr};
        entries_.insert_or_assign(std::move(path), std::move(entry));
    }
    template <class T>
    void Add(std::string path, std::shared_ptr<T> asset) {
        Entry entry{std::type_index(typeid(T)), nullptr, std::move(asset)};
        entries_.insert_or_assign(std::move(path), std::move(entry));
    }

    // The asset at `path`, or null when there is none or it is of another kind.
    template <class T>
    const T* Load(std::string_view path) {
        return static_cast<const T*>(LoadRaw(path, std::type_index(typeid(T))));
    }
    template <class T>
    std::shared_ptr<const T> LoadShared(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadShared(path, std::type_index(typeid(T))));
    }

    bool Has(std::string_view path) const { return entries_.find(path) != entries_.end(); }
    // Lets go of every made asset that nothing else holds and that its factory can make again.
    // Only between scenes: a scene may keep the plain pointer Load gave it.
    void ReleaseUnused();
    size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> cached;
    };

    const void* LoadRaw(std::string_view path, std::type_index type);
    std::shared_ptr<void> LoadShared(std::string_view path, std::type_index type);

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
