#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/PathRef.h"
#include "engine/data/SettingsReader.h"

namespace Engine {

// The visitor a component's VisitFields runs with while its template loads: the settings reader
// over the component's JSON object, with one hook of its own. Plain values read as in settings
// assets (a missing member keeps the value as constructed; a bad one is an error naming the file,
// the component and the member). A PathRef reads a path from the template's root, or null for none.
class ComponentFieldReader {
public:
    // `source` names the file and the component, "templates/Barrier.json: components[0] (Obstacle)".
    // The object must outlive the reader.
    ComponentFieldReader(const nlohmann::ordered_json& object, std::string source);
    ComponentFieldReader(const ComponentFieldReader&) = delete;
    ComponentFieldReader& operator=(const ComponentFieldReader&) = delete;

    template <class F>
    void operator()(std::string_view name, F& value) {
        if constexpr (IsPathRef<F>::value) {
            _reader.ReadMember(name, [&value](const nlohmann::ordered_json& j) {
                std::string path;
                bool none = false;
                std::optional<std::string> error = ReadPath(j, path, none);
                if (error) return error;
                if (none)
                    value.ClearPath();
                else
                    value.SetPath(std::move(path));
                return error;
            });
        } else {
            _reader(name, value);
        }
    }

    // Warns once for every member nobody asked for ("type" and "enabled" belong to the loader).
    void WarnUnknownMembers() { _reader.WarnUnknownMembers(); }
    // Records and logs "<source>: <what>".
    void AddError(std::string_view what) { _reader.AddError(what); }
    bool HasErrors() const { return _reader.HasErrors(); }
    const std::string& Source() const { return _reader.SourceName(); }

private:
    // The path hook: a path from the template's root, or null for none; else the member's error.
    static std::optional<std::string> ReadPath(const nlohmann::ordered_json& j, std::string& path, bool& none);

    SettingsReader _reader;
};

}  // namespace Engine
