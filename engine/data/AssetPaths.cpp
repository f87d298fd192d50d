/*
 * Holds the asset root folder in one process-wide string and builds full paths from it.
 */
#include "engine/data/AssetPaths.h"

namespace Engine {

namespace {
std::string& RootRef() {
    static auto* r = new std::string(TULVERMINK_ASSETS_DIR);
    return *r;
}
}  // namespace

const std::string& AssetPaths::Root() { return RootRef(); }
void AssetPaths::SetRoot(std::string root) { RootRef() = std::move(root); }
std::string AssetPaths::Resolve(const std::string& relative) {
    // An absolute path bypasses the root and is returned unchanged.
    if (!relative.empty() && relative.front() == '/') return relative;
    return RootRef() + "/" + relative;
}

}  // namespace Engine
