/*
 * Looks assets up by path, makes one through its factory when first asked for, and on request
 * drops the remakeable ones that only this cache holds.
 */
#include "engine/assets/AssetLoader.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<void> AssetLoader::LoadShared(std::string_view path, std::type_index type) {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        Log::Warning("no asset at '" + std::string(path) + "'");
        return nullptr;
    }
    Entry& entry = it->second;
    // The typed templates cast the void pointer unchecked, so this comparison is what keeps their
    // cast valid.
    if (entry.type != type) {
        Log::Warning("the asset at '" + std::string(path) + "' is not of the kind asked for");
        return nullptr;
    }
    if (!entry.cached && entry.factory) {
        entry.cached = entry.factory();
    }
    return entry.cached;
}

void AssetLoader::ReleaseUnused() {
    for (auto& [path, entry] : entries_) {
        // A count of 1 is the cache's own reference.
        if (entry.factory && entry.cached.use_count() == 1) {
            entry.cached.reset();
        }
    }
}

const void* AssetLoader::LoadRaw(std::string_view path, std::type_index type) {
    return LoadShared(path, type).get();
}

}  // namespace engine
