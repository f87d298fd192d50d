#pragma once
#include <string>
#include <string_view>

namespace Engine {

// A settings member that points at another asset by its path under the assets folder. The loader
// only accepts relative paths without "..", so data can never reach outside that folder.
struct AssetReference {
    std::string path;  // relative to AssetPaths::Root(); empty means "none"

    bool IsEmpty() const { return path.empty(); }
    // The file on disk this reference names.
    std::string ResolvedPath() const;

    // Relative, no ".." segment, no drive letter: the only paths a data file may hold.
    static bool IsSafeRelativePath(std::string_view path);

    bool operator==(const AssetReference&) const = default;
};

}  // namespace Engine
