/*
 * Prepares the settings reader for one component's JSON object and decodes the path members that
 * PathRef fields use.
 */
#include "engine/content/ComponentFieldReader.h"

#include <nlohmann/json.hpp>

namespace Engine {

ComponentFieldReader::ComponentFieldReader(const nlohmann::ordered_json& object, std::string source)
    : _reader(&object, source) {
    // Declared up front, so WarnUnknownMembers does not report them although no component field
    // asks for them.
    _reader.Declare("type");
    _reader.Declare("enabled");
}

std::optional<std::string> ComponentFieldReader::ReadPath(const nlohmann::ordered_json& j, std::string& path,
                                                          bool& none) {
    // Null is a valid value: no error comes back, `none` is true and `path` is left alone. Callers
    // check the error first, then `none`.
    none = j.is_null();
    if (none) return std::nullopt;
    if (!j.is_string()) return std::string("must be a path from the template's root or null");
    path = j.get<std::string>();
    return std::nullopt;
}

}  // namespace Engine
