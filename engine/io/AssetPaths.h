#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Root of the authored data. Set by the build; the game and the tools can point it elsewhere.
class AssetPaths {
public:
    static const std::string& Root();
    static void SetRoot(std::string root);
    // Root joined with a path relative to it.
    static std::string Resolve(const std::string& relative);

    // The path policy of every data file: relative, no ".." segment, no drive letter, so data can
    // never reach outside the assets folder. The empty path passes (it means "none").
    static bool IsSafeRelativePath(std::string_view path);
    // A path a loader may be asked for: safe and not empty.
    static bool IsAssetPath(std::string_view path) { return !path.empty() && IsSafeRelativePath(path); }
};

}  // namespace Engine
