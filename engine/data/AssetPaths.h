#pragma once
#include <string>

namespace Engine {

// Root of the authored data. Set by the build; the game and the tools can point it elsewhere.
class AssetPaths {
public:
    static const std::string& Root();
    static void SetRoot(std::string root);
    // Root joined with a path relative to it.
    static std::string Resolve(const std::string& relative);
};

}  // namespace Engine
