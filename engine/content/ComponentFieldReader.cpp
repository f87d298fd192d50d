/*
 * Handles the parts of reading a component that plain settings values don't cover: path
 * references, which may be null, and members that no field asked for. Plain values go to the
 * settings reader, and errors from both routes are collected there.
 */
#include "engine/content/ComponentFieldReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine {

// The object is held by reference for path lookups and the unknown-member pass, so it must outlive
// this reader.
ComponentFieldReader::ComponentFieldReader(const nlohmann::ordered_json& object, std::string source)
    // The settings reader owns its parsed copy; a component object is small and read once per load.
    : _object(object), _reader(std::make_unique<SettingsReader>(object.dump(), source)) {}

ComponentFieldReader::~ComponentFieldReader() = default;

ComponentFieldReader::PathRead ComponentFieldReader::ReadPath(std::string_view name, std::string& path) {
    auto it = _object.find(name);
    if (it == _object.end()) return PathRead::Missing;
    if (it->is_null()) return PathRead::None;
    if (!it->is_string()) {
        AddError("member " + std::string(name) + " must be a path from the template's root or null");
        // Reported as missing so that the caller leaves the field's path untouched after the
        // error.
        return PathRead::Missing;
    }
    path = it->get<std::string>();
    return PathRead::Path;
}

// Call after VisitFields has run, since the declared names are gathered during that visit;
// earlier, even valid members would be warned about.
void ComponentFieldReader::WarnUnknownMembers() {
    for (const auto& [key, value] : _object.items()) {
        if (key == "type" || key == "enabled") continue;
        if (std::find(_declared.begin(), _declared.end(), key) != _declared.end()) continue;
        Debug::LogWarning(Source() + ": unknown member " + key + " is ignored");
    }
}

}  // namespace Engine
