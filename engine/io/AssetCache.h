#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

// What every cache of loaded assets shares: one reset, run by Application::ResetForTests, that
// empties the caches in the order they were first filled.
class AssetCacheBase {
public:
    virtual void Clear() = 0;

protected:
    ~AssetCacheBase() = default;
    // Called at a cache's first entry: joins the reset (the hook is added once).
    void Track();

private:
    bool _tracked = false;
};

// Loaded assets by their path under the assets folder. A path is loaded once and then always
// answers the same asset; a path that failed is not kept, so a fixed file loads at its next use.
// V is what the cache holds (a unique_ptr or a shared_ptr). Caches are kept in leaked statics:
// assets may still be reached by static destructors elsewhere at exit.
template <class V>
class AssetCache final : public AssetCacheBase {
public:
    // The entry kept under `path`, or null.
    const V* Find(std::string_view path) const {
        auto it = _entries.find(path);
        return it == _entries.end() ? nullptr : &it->second;
    }
    // Keeps `value` under `path` (an entry already there stays) and answers the kept one.
    const V& Keep(std::string_view path, V value) {
        Track();
        return _entries.emplace(std::string(path), std::move(value)).first->second;
    }
    std::size_t Size() const { return _entries.size(); }
    void Clear() override { _entries.clear(); }

private:
    std::map<std::string, V, std::less<>> _entries;
};

}  // namespace Engine
