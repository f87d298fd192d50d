/*
 * Turns an asset's stored path into a disk path and checks the form of such paths by their text
 * alone, without touching the disk.
 */
#include "engine/data/AssetReference.h"

#include "engine/data/AssetPaths.h"

namespace Engine {

std::string AssetReference::ResolvedPath() const { return AssetPaths::Resolve(path); }

bool AssetReference::IsSafeRelativePath(std::string_view path) {
    if (path.empty()) return true;
    if (path.front() == '/' || path.front() == '\\') return false;
    // "C:foo" and "C:\foo" are rooted on Windows even without a leading slash.
    if (path.size() >= 2 && path[1] == ':') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        // Compares whole segments, split at either slash: "a/../b" is refused, while "a..b"
        // passes.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace Engine
