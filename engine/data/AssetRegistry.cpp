#include "engine/data/AssetRegistry.h"

#include <vector>

namespace Engine {

namespace {
using Owned = std::unique_ptr<void, void (*)(void*)>;
std::vector<Owned>& Assets() {
    // Never destroyed: static destructors elsewhere may still read an asset at exit.
    static auto* assets = new std::vector<Owned>();
    return *assets;
}
}  // namespace

void AssetRegistry::KeepErased(void* asset, void (*deleter)(void*)) {
    Owned owned(asset, deleter);
    Assets().push_back(std::move(owned));
}

}  // namespace Engine
