#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/LayerMask.h"

namespace Engine {

// The named collision layers and which of them touch, read from assets/physics/Layers.json on
// first use. A layer's index is its position in the "layers" list; an empty name leaves that
// index unused, and index 31 is never named, so the list holds at most 31 entries.
//
// "collisions" lists the layer pairs whose solid colliders block each other and "overlaps" the
// pairs that report trigger overlaps, both as {"Name": ["Other", ...]}. Both are symmetric: a pair
// needs listing from one side only.
class LayerTable {
public:
    static constexpr int MaxNames = 31;

    // -1 for a name that is not in the table (the empty name included).
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range index.
    static const std::string& LayerToName(int layer);
    // The number of named layers, gaps not counted.
    static int NamedLayerCount();

    // False for any index outside 0-31.
    static bool Collides(int a, int b);
    static bool Overlaps(int a, int b);
    // The layers that `layer` collides with or overlaps (empty for an index outside 0-31).
    static LayerMask CollisionMask(int layer);
    static LayerMask OverlapMask(int layer);

    // Each replaces the whole table and returns true, or logs an error naming the source and
    // leaves the table as it was. SetNames leaves every pair untouching.
    static bool LoadFile(const std::string& path);
    static bool LoadText(std::string_view text, std::string_view sourceName);
    static bool SetNames(const std::vector<std::string>& names, std::string_view sourceName = "layer names");

    static std::string DefaultPath();
    // Forgets the table; the next use loads DefaultPath() again. Also run by Application::ResetForTests.
    static void ResetForTests();
};

}  // namespace Engine
