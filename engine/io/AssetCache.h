#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Application.h"

namespace Engine {

// Loaded assets by their path under the assets folder, the one cache of every loader of authored
// data. A path is loaded once and then always answers the same asset; a path that failed is not
// kept, so a fixed file loads at its next use. V is what the cache holds (a unique_ptr or a
// shared_ptr). Caches live in leaked statics: assets may still be reached by static destructors
// elsewhere at exit.
//
// `reset` is the owner's reset (its ResetForTests, which empties the cache): the cache adds it to
// the world's reset, at the owner's stage, at its first entry, so each run starts with nothing loaded.
template <class V>
class AssetCache {
public:
    AssetCache(ResetStage stage, Application::Hook reset) : _stage(stage), _reset(reset) {}
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    // The entry kept under `path`, or null.
    const V* Find(std::string_view path) const {
        auto it = _entries.find(path);
        return it == _entries.end() ? nullptr : &it->second;
    }
    // Keeps `value` under `path` (an entry already there stays) and answers the kept one.
    const V& Keep(std::string_view path, V value) {
        Application::AddResetHook(_stage, _reset);
        return _entries.emplace(std::string(path), std::move(value)).first->second;
    }
    std::size_t Size() const { return _entries.size(); }
    void Clear() { _entries.clear(); }

private:
    ResetStage _stage;
    Application::Hook _reset;
    std::map<std::string, V, std::less<>> _entries;
};

}  // namespace Engine
