#include "engine/physics/LayerTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/TextFile.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

struct State {
    std::vector<std::string> names;
    bool loaded = false;
};

State& Table() {
    static auto* state = new State();
    return *state;
}

void Fail(std::string_view source, std::string_view what) {
    Debug::LogError(std::string(source) + ": " + std::string(what));
}

void Replace(std::vector<std::string> names) {
    State& t = Table();
    t.names = std::move(names);
    t.loaded = true;
    // A table set by one test must not leak into the next.
    Application::AddResetHook(&LayerTable::ResetForTests);
}

const State& Loaded() {
    State& t = Table();
    if (!t.loaded) {
        // Marked first so that a missing or broken file is reported once, not on every lookup.
        t.loaded = true;
        Application::AddResetHook(&LayerTable::ResetForTests);
        LayerTable::LoadFile(LayerTable::DefaultPath());
    }
    return t;
}

}  // namespace

int LayerTable::NameToLayer(std::string_view name) {
    const auto& names = Loaded().names;
    if (name.empty()) return -1;
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

const std::string& LayerTable::LayerToName(int layer) {
    static const std::string none;
    const auto& names = Loaded().names;
    if (layer < 0 || layer >= static_cast<int>(names.size())) return none;
    return names[static_cast<std::size_t>(layer)];
}

int LayerTable::NamedLayerCount() { return static_cast<int>(Loaded().names.size()); }

bool LayerTable::LoadFile(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = TextFile::Read(path);
    } catch (...) {
        text.reset();
    }
    if (!text) {
        Fail(path, "cannot read the file");
        return false;
    }
    return LoadText(*text, path);
}

bool LayerTable::LoadText(std::string_view text, std::string_view sourceName) {
    try {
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
        for (const auto& [key, value] : root.items())
            if (key != "layers") Debug::LogWarning(std::string(sourceName) + ": unknown member " + key + " is ignored");
        return SetNames(names, sourceName);
    } catch (const std::exception& e) {
        Fail(sourceName, std::string("loading failed: ") + e.what());
        return false;
    }
}

bool LayerTable::SetNames(const std::vector<std::string>& names, std::string_view sourceName) {
    if (static_cast<int>(names.size()) > MaxNames) {
        Fail(sourceName, "has more than 31 layer names");
        return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            Fail(sourceName, "layer " + std::to_string(i) + " has an empty name");
            return false;
        }
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i)) {
            Fail(sourceName, "duplicate layer name \"" + names[i] + "\"");
            return false;
        }
    }
    Replace(names);
    return true;
}

std::string LayerTable::DefaultPath() { return AssetPaths::Resolve("physics/Layers.json"); }

void LayerTable::ResetForTests() {
    State& t = Table();
    t.names.clear();
    t.loaded = false;
}

}  // namespace Engine
