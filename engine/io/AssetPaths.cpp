/*
 * Builds disk paths from one process-wide root string and tests relative paths segment by segment.
 * Resolve reads the root at each call, so SetRoot changes only the paths built after it.
 */
#include "engine/io/AssetPaths.h"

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
    if (!relative.empty() && relative.front() == '/') return relative;
    return RootRef() + "/" + relative;
}

bool AssetPaths::IsSafeRelativePath(std::string_view path) {
    if (path.empty()) return true;
    if (path.front() == '/' || path.front() == '\\') return false;
    // "C:foo" and "C:\foo" are rooted on Windows even without a leading slash.
    if (path.size() >= 2 && path[1] == ':') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        // Whole segments are compared, cut at either slash: "a/../b" is refused at its second
        // segment, while "a..b" passes.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace Engine
