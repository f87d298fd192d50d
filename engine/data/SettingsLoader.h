#pragma once
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/AssetRegistry.h"
#include "engine/data/SettingsLoadResult.h"
#include "engine/data/SettingsReader.h"

namespace Engine {

// Loads settings assets from JSON objects. A settings type is default-constructible and lists its
// stored members once, with the names as declared:
//
//     template <class V> void VisitMembers(V& v) { v("_chanceOfPowerUp", _chanceOfPowerUp); ... }
//
// Every loaded asset goes to the AssetRegistry. Nothing thrown while loading reaches the caller:
// it becomes an error of the result.
class SettingsLoader {
public:
    // The file at `path`; messages name that path.
    template <class T>
    static SettingsLoadResult<T> LoadFile(const std::string& path) {
        std::string text;
        if (!ReadFile(path, text)) {
            SettingsLoadResult<T> result;
            result.errors.push_back(ReportUnreadable(path));
            return result;
        }
        return LoadText<T>(text, path);
    }

    // A text in memory; messages name `sourceName`.
    template <class T>
    static SettingsLoadResult<T> LoadText(std::string_view text, std::string_view sourceName) {
        return Load<T>(text, sourceName, false);
    }

    // A text from outside the shipped assets, such as a downloaded replacement: every declared
    // member must be present, so a missing one never silently falls back to its default.
    template <class T>
    static SettingsLoadResult<T> LoadStrictText(std::string_view text, std::string_view sourceName) {
        return Load<T>(text, sourceName, true);
    }

    // The member names T declares, in declared order.
    template <class T>
    static std::vector<std::string> DeclaredMembers() {
        std::vector<std::string> names;
        T probe;
        auto collect = [&names](std::string_view name, auto&) { names.emplace_back(name); };
        probe.VisitMembers(collect);
        return names;
    }

private:
    template <class T>
    static SettingsLoadResult<T> Load(std::string_view text, std::string_view sourceName, bool strict) {
        SettingsLoadResult<T> result;
        try {
            SettingsReader reader(text, sourceName);
            reader.SetStrict(strict);
            if (reader.IsReadable()) {
                auto asset = std::make_unique<T>();
                asset->VisitMembers(reader);
                reader.WarnUnknownMembers();
                if (!reader.HasErrors()) result.asset = AssetRegistry::Keep(std::move(asset));
            }
            result.errors = reader.Errors();
            result.warnings = reader.Warnings();
        } catch (const std::exception& e) {
            result.asset = nullptr;
            result.errors.push_back(ReportFailure(sourceName, e.what()));
        } catch (...) {
            result.asset = nullptr;
            result.errors.push_back(ReportFailure(sourceName, "unknown exception"));
        }
        return result;
    }

    static bool ReadFile(const std::string& path, std::string& text);
    static std::string ReportUnreadable(std::string_view path);
    static std::string ReportFailure(std::string_view sourceName, std::string_view what);
};

}  // namespace Engine
