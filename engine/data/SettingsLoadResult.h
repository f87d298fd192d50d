#pragma once
#include <string>
#include <vector>

namespace Engine {

// The outcome of loading one settings asset. On any error there is no asset at all; warnings
// (unknown members) do not fail a load. The asset belongs to the AssetRegistry.
template <class T>
struct SettingsLoadResult {
    T* asset = nullptr;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    explicit operator bool() const { return asset != nullptr; }
};

}  // namespace Engine
