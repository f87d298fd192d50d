#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The named collision layers, read from assets/physics/Layers.json on first use. A layer's index
// is its position in the "layers" list; index 31 is never named, so at most 31 names.
class LayerTable {
public:
    static constexpr int MaxNames = 31;

    // -1 for a name that is not in the table.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range index.
    static const std::string& LayerToName(int layer);
    static int NamedLayerCount();

    // Each replaces the whole table and returns true, or logs an error naming the source and
    // leaves the table as it was.
    static bool LoadFile(const std::string& path);
    static bool LoadText(std::string_view text, std::string_view sourceName);
    static bool SetNames(const std::vector<std::string>& names, std::string_view sourceName = "layer names");

    static std::string DefaultPath();
    // Forgets the table; the next use loads DefaultPath() again. Also run by Application::ResetForTests.
    static void ResetForTests();
};

}  // namespace Engine
