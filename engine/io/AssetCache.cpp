#include "engine/io/AssetCache.h"

#include <vector>

#include "engine/core/Application.h"

namespace Engine {

namespace {

std::vector<AssetCacheBase*>& Tracked() {
    static auto* caches = new std::vector<AssetCacheBase*>();
    return *caches;
}

void ClearAll() {
    // A cache emptied here may be filled again while the next test runs; it stays tracked.
    auto& caches = Tracked();
    for (std::size_t i = 0; i < caches.size(); ++i) caches[i]->Clear();
}

}  // namespace

void AssetCacheBase::Track() {
    if (_tracked) return;
    _tracked = true;
    Tracked().push_back(this);
    Application::AddResetHook(&ClearAll);
}

}  // namespace Engine
