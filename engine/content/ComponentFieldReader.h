#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/PathRef.h"
#include "engine/data/SettingsReader.h"

namespace Engine {

// The visitor a component's VisitFields runs with while its template loads: it reads each
// declared member from the component's JSON object. Plain values read as in settings assets (a
// missing member keeps the value as constructed; a bad one is an error naming the file, the
// component and the member). A PathRef reads a path from the template's root, or null for none.
class ComponentFieldReader {
public:
    // `source` names the file and the component, "templates/Barrier.json: components[0] (Obstacle)".
    ComponentFieldReader(const nlohmann::ordered_json& object, std::string source);
    ~ComponentFieldReader();
    ComponentFieldReader(const ComponentFieldReader&) = delete;
    ComponentFieldReader& operator=(const ComponentFieldReader&) = delete;

    template <class F>
    void operator()(std::string_view name, F& value) {
        _declared.emplace_back(name);
        if constexpr (IsPathRef<F>::value) {
            std::string path;
            switch (ReadPath(name, path)) {
                case PathRead::Missing: break;
                case PathRead::None: value.ClearPath(); break;
                case PathRead::Path: value.SetPath(std::move(path)); break;
            }
        } else {
            (*_reader)(name, value);
        }
    }

    // Warns once for every member nobody asked for ("type" and "enabled" belong to the loader).
    void WarnUnknownMembers();
    // Records and logs "<source>: <what>".
    void AddError(std::string_view what) { _reader->AddError(what); }
    bool HasErrors() const { return _reader->HasErrors(); }
    const std::string& Source() const { return _reader->SourceName(); }

private:
    enum class PathRead { Missing, None, Path };
    PathRead ReadPath(std::string_view name, std::string& path);

    const nlohmann::ordered_json& _object;
    std::unique_ptr<SettingsReader> _reader;
    std::vector<std::string> _declared;
};

}  // namespace Engine
