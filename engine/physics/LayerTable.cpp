/*
 * Keeps one process-wide table of layer names plus two symmetric bit matrices, one for collisions
 * and one for overlaps, and answers lookups from it. Lookups reach the table through Loaded, which
 * reads the default file the first time no table has been set. The loaders parse and check into
 * local variables, and Replace then swaps in names and matrices together, so rejected input leaves
 * the previous table in place. Names have to be checked before pairs are read, because a name's
 * position in the list is both its row number and its bit number.
 */
#include "engine/physics/LayerTable.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AssetText.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;
// Row i holds the layers that layer i touches.
using Matrix = std::array<std::uint32_t, 32>;

struct State {
    std::vector<std::string> names;
    Matrix collisions{};
    Matrix overlaps{};
    // True once a table has been set or a default load has been tried, so it can be true while
    // names is empty.
    bool loaded = false;
};

State& Table() {
    // Allocated once and never deleted, so the table outlives static objects whose destructors
    // might still look up a layer.
    static auto* state = new State();
    return *state;
}

void Fail(std::string_view source, std::string_view what) {
    Debug::LogError(std::string(source) + ": " + std::string(what));
}

void Replace(std::vector<std::string> names, const Matrix& collisions, const Matrix& overlaps) {
    State& t = Table();
    t.names = std::move(names);
    t.collisions = collisions;
    t.overlaps = overlaps;
    // Keeps a later lookup from loading the default file over a table that was set explicitly.
    t.loaded = true;
    // A table set by one test must not leak into the next.
    Application::AddResetHook(ResetStage::Physics, &LayerTable::ResetForTests);
}

const State& Loaded() {
    State& t = Table();
    if (!t.loaded) {
        // Marked first so that a missing or broken file is reported once, not on every lookup.
        t.loaded = true;
        Application::AddResetHook(ResetStage::Physics, &LayerTable::ResetForTests);
        LayerTable::LoadFile(LayerTable::DefaultPath());
    }
    // After a failed load this is the empty table: names resolve to -1 and no pair touches.
    return t;
}

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    // Empty entries mark unused indices, so without this test an empty name would match the first
    // gap. With {"A", "", "B"}, "B" gives 2 and "" gives -1.
    if (name.empty()) return -1;
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Null when the names are fine, else the error text.
std::optional<std::string> CheckNames(const std::vector<std::string>& names) {
    if (static_cast<int>(names.size()) > LayerTable::MaxNames) return std::string("lists more than 31 layers");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        // Searches just the entries before i, so a hit is an earlier copy: {"A", "", "A"} fails at
        // i = 2. Gaps are skipped above and may repeat.
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i))
            return "duplicate layer name \"" + names[i] + "\"";
    }
    return std::nullopt;
}

// Reads {"Name": ["Other", ...]} into a symmetric matrix; false after logging the first error.
bool ReadPairs(const Json& root, const char* member, const std::vector<std::string>& names, Matrix& out,
               std::string_view source) {
    // Cleared first, so a missing member means that no layers touch.
    out = {};
    auto it = root.find(member);
    if (it == root.end()) return true;
    const std::string m(member);
    if (!it->is_object()) {
        Fail(source, "member " + m + " must map layer names to lists of layer names");
        return false;
    }
    for (const auto& [key, list] : it->items()) {
        const int a = IndexOf(names, key);
        if (a < 0) {
            Fail(source, "member " + m + " names an unknown layer \"" + key + "\"");
            return false;
        }
        if (!list.is_array()) {
            Fail(source, "member " + m + "." + key + " must be a list of layer names");
            return false;
        }
        for (const Json& entry : list) {
            if (!entry.is_string()) {
                Fail(source, "member " + m + "." + key + " must be a list of layer names");
                return false;
            }
            const auto& other = entry.get_ref<const std::string&>();
            const int b = IndexOf(names, other);
            if (b < 0) {
                Fail(source, "member " + m + "." + key + " names an unknown layer \"" + other + "\"");
                return false;
            }
            // Sets both directions, which keeps the matrix symmetric: for a = 1 and b = 3, row 1
            // gains bit 3 (value 8) and row 3 gains bit 1 (value 2). Listing a pair from both
            // sides sets the same bits again. A layer touches itself only if it lists itself.
            // CheckNames has capped the list, so b is at most 30 and the shift stays in range.
            out[static_cast<std::size_t>(a)] |= 1u << b;
            out[static_cast<std::size_t>(b)] |= 1u << a;
        }
    }
    return true;
}

bool Touches(const Matrix& m, int a, int b) {
    // Must come before the shift and the array access, which are undefined for indices outside
    // 0-31. Index 31 passes but can have no name, so its row stays empty.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (m[static_cast<std::size_t>(a)] & (1u << b)) != 0;
}

LayerMask Row(const Matrix& m, int layer) {
    if (layer < 0 || layer > 31) return {};
    return {m[static_cast<std::size_t>(layer)]};
}

}  // namespace

int LayerTable::NameToLayer(std::string_view name) { return IndexOf(Loaded().names, name); }

// The reference points into the table and is good only until the table is replaced or reset.
const std::string& LayerTable::LayerToName(int layer) {
    static const std::string none;
    const auto& names = Loaded().names;
    if (layer < 0 || layer >= static_cast<int>(names.size())) return none;
    return names[static_cast<std::size_t>(layer)];
}

int LayerTable::NamedLayerCount() {
    const auto& names = Loaded().names;
    return static_cast<int>(std::count_if(names.begin(), names.end(), [](const std::string& n) { return !n.empty(); }));
}

bool LayerTable::Collides(int a, int b) { return Touches(Loaded().collisions, a, b); }
bool LayerTable::Overlaps(int a, int b) { return Touches(Loaded().overlaps, a, b); }
LayerMask LayerTable::CollisionMask(int layer) { return Row(Loaded().collisions, layer); }
LayerMask LayerTable::OverlapMask(int layer) { return Row(Loaded().overlaps, layer); }

bool LayerTable::LoadFile(const std::string& path) {
    const auto text = AssetText::Read(path);
    return text && LoadText(*text, path);
}

bool LayerTable::LoadText(std::string_view text, std::string_view sourceName) {
    try {
        // The last argument turns parse exceptions off; bad JSON comes back as a discarded value,
        // tested next.
        Json root = Json::parse(text.begin(), text.end(), nullptr, false);
        if (root.is_discarded()) {
            Fail(sourceName, "the text is not valid JSON");
            return false;
        }
        if (!root.is_object()) {
            Fail(sourceName, "the text is not a JSON object");
            return false;
        }
        auto layers = root.find("layers");
        if (layers == root.end() || !layers->is_array()) {
            Fail(sourceName, "member layers must be a list of names");
            return false;
        }
        std::vector<std::string> names;
        for (const Json& entry : *layers) {
            if (!entry.is_string()) {
                Fail(sourceName, "member layers must be a list of names");
                return false;
            }
            names.push_back(entry.get<std::string>());
        }
        // An unknown member only causes a warning and loading goes on.
        for (const auto& [key, value] : root.items())
            if (key != "layers" && key != "collisions" && key != "overlaps")
                Debug::LogWarning(std::string(sourceName) + ": unknown member " + key + " is ignored");
        if (auto error = CheckNames(names)) {
            Fail(sourceName, *error);
            return false;
        }
        Matrix collisions{};
        Matrix overlaps{};
        if (!ReadPairs(root, "collisions", names, collisions, sourceName)) return false;
        if (!ReadPairs(root, "overlaps", names, overlaps, sourceName)) return false;
        // Reached only after both matrices were read, so an error in "overlaps" also discards the
        // new names and collisions.
        Replace(std::move(names), collisions, overlaps);
        return true;
    } catch (const std::exception& e) {
        AssetText::ReportLoadFailure(sourceName, e.what());
        return false;
    }
}

bool LayerTable::SetNames(const std::vector<std::string>& names, std::string_view sourceName) {
    if (auto error = CheckNames(names)) {
        Fail(sourceName, *error);
        return false;
    }
    // Old rows are numbered by the old name list and would mean other layers under the new one, so
    // both matrices start empty.
    Replace(names, {}, {});
    return true;
}

std::string LayerTable::DefaultPath() { return AssetPaths::Resolve("physics/Layers.json"); }

void LayerTable::ResetForTests() {
    State& t = Table();
    // A failed reload keeps whatever the table holds, so clearing the flag alone could leave old
    // layers in use.
    t.names.clear();
    t.collisions = {};
    t.overlaps = {};
    t.loaded = false;
}

// Builds the mask in a local, so value is unchanged on error. An empty list gives an empty mask
// and repeated names are harmless; layers 0 and 2 give 1 | 4 = 5. An empty string is rejected as
// unknown. The name lookup can trigger the first load of the table.
std::optional<std::string> ReadSettingsValue(const Json& json, LayerMask& value) {
    if (!json.is_array()) return std::string("must be a list of layer names");
    LayerMask mask;
    for (const Json& entry : json) {
        if (!entry.is_string()) return std::string("must be a list of layer names");
        const auto& layerName = entry.get_ref<const std::string&>();
        const int layer = LayerTable::NameToLayer(layerName);
        if (layer < 0) return "names an unknown layer \"" + layerName + "\"";
        mask.value |= 1u << layer;
    }
    value = mask;
    return std::nullopt;
}

}  // namespace Engine
