#pragma once
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/AssetRegistry.h"
#include "engine/data/SettingsLoadResult.h"
#include "engine/data/SettingsReader.h"
#include "engine/io/AssetText.h"
#include "engine/io/TextFile.h"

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
        std::optional<std::string> text = TextFile::Read(path);
        if (!text) {
            SettingsLoadResult<T> result;
            result.errors.push_back(AssetText::ReportUnreadable(path));
            return result;
        }
        return LoadText<T>(*text, path);
    }

    // A text in memory; messages name `sourceName`.
    template <class T>
    static SettingsLoadResult<T> LoadText(std::string_view text, std::string_view sourceName) {
        return Load<T>(text, sourceName, false);
    }

    // A text from outside the shipped assets, such as a downloaded replacement: every declared
    // member must be present, so a missing one never silently falls back to its default. With
    // `log` off the errors are only returned, for a caller that reports the failure in one line.
    template <class T>
    static SettingsLoadResult<T> LoadStrictText(std::string_view text, std::string_view sourceName, bool log = true) {
        return Load<T>(text, sourceName, true, log);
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
    static SettingsLoadResult<T> Load(std::string_view text, std::string_view sourceName, bool strict,
                                      bool log = true) {
        SettingsLoadResult<T> result;
        try {
            SettingsReader reader(text, sourceName, log);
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
            result.errors.push_back(AssetText::ReportLoadFailure(sourceName, e.what()));
        } catch (...) {
            result.asset = nullptr;
            result.errors.push_back(AssetText::ReportLoadFailure(sourceName, "unknown exception"));
        }
        return result;
    }
};

}  // namespace Engine
