/*
 * Turns JSON section text into obstacle and environment section assets and keeps each one under
 * its path. A load looks in the cache of its asset kind first; on a miss it gets the text, and
 * Keep builds the asset, lets the matching Parser function fill it, and stores it only if no error
 * was recorded. An obstacle section can pull in an environment section while it is being parsed,
 * so one load may fill both caches. The folder loads list names, sort them and go through the same
 * single-file loads. Callers get plain pointers; the caches own the assets.
 */
#include "InGameLevelGeneration/SectionDataLoader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "InGameLevelGeneration/EnvironmentItem.h"
#include "InGameLevelGeneration/EnvironmentSectionData.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "InGameLevelGeneration/ObstacleSectionData.h"
#include "InGameLevelGeneration/OptimizedEnvironmentSectionVisuals.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/data/SettingsReader.h"
#include "engine/data/SettingsValues.h"
#include "engine/io/AssetCache.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AssetText.h"

namespace TulverminkRemaster::InGameLevelGeneration {

using Json = nlohmann::ordered_json;
using Engine::SettingsReader;

namespace {

// The cache owns each asset through a unique_ptr, so a pointer handed out stays good even if the
// cache moves its entries.
template <class T>
using Cache = Engine::AssetCache<std::unique_ptr<T>>;

// Never freed at exit, like the template registry: the assets point at templates.
Cache<ObstacleSectionData>& ObstacleCache() {
    // Made on first use. Both caches register the same reset function, and it clears both, so
    // neither kind outlives the other in a reset.
    static auto* cache = new Cache<ObstacleSectionData>(Engine::ResetStage::Game, &SectionDataLoader::ResetForTests);
    return *cache;
}
Cache<EnvironmentSectionData>& EnvironmentCache() {
    static auto* cache = new Cache<EnvironmentSectionData>(Engine::ResetStage::Game, &SectionDataLoader::ResetForTests);
    return *cache;
}

constexpr std::string_view kSectionKind = "a section";

// A member naming another asset by its path under the assets folder; null is none (`path` stays
// empty). The error text, or none.
std::optional<std::string> ReadAssetPath(const Json& j, std::string& path) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) return std::string("must be a path string or null");
    path = j.get<std::string>();
    if (!Engine::AssetPaths::IsAssetPath(path))
        return "must be a relative path inside the assets folder: \"" + path + "\"";
    return std::nullopt;
}

// The template-path hook of the section reader: a template whose root holds a T (the element kind
// `kind`), or null for none; a required one must be named.
template <class T>
void ReadTemplate(SettingsReader& reader, std::string_view name, const Engine::Template*& value, const char* kind,
                  bool required) {
    // Stays false when the member is absent or null, which is what makes a required one fail
    // below. A value of the wrong type sets it too, so that member gets its own error and not a
    // second "is required".
    bool named = false;
    reader.ReadMember(name, [&](const Json& j) -> std::optional<std::string> {
        std::string path;
        if (auto error = ReadAssetPath(j, path)) {
            named = true;
            return error;
        }
        if (path.empty()) return std::nullopt;
        named = true;
        const Engine::Template* tmpl = Engine::TemplateRegistry::Load(path);
        if (!tmpl) return "names a template that did not load: " + path;
        if (!tmpl->Prototype<T>()) return "names a template without " + std::string(kind) + " on its root: " + path;
        value = tmpl;
        return std::nullopt;
    });
    if (required && !named) reader.MemberError(name, "is required");
}

// The members every record starts with, then the record's own.
template <class TElement, class TRecord>
void ReadRecords(SettingsReader& reader, std::string_view name, std::vector<TRecord>& list, const char* kind) {
    // The record is appended even when one of its members had an error. Nothing half-read gets
    // out, because Keep drops the whole section once the reader has errors.
    reader.ReadRecordList(name, [&](SettingsReader& entry) {
        TRecord record;
        ReadTemplate<TElement>(entry, "TemplateReference", record.TemplateReference, kind, true);
        entry("ID", record.ID);
        entry("LocalPosition", record.LocalPosition);
        record.VisitMembers(entry);
        list.push_back(std::move(record));
    });
}

void ReadGridAmount(SettingsReader& reader, General::SectionData& section) {
    // A missing length is 0, which reads as one cell.
    reader.ReadMember("_gridAmount", [&](const Json& j) -> std::optional<std::string> {
        int gridAmount = 0;
        if (Engine::SettingsValues::ToInt(j, gridAmount) != Engine::SettingsValues::IntRead::Ok)
            return std::string("must be a whole number");
        // A section is at least one cell long: a stored length below 1 reads as 1, and the file is
        // named so it can be mended.
        if (gridAmount < 1)
            reader.MemberWarning("_gridAmount", "is " + std::to_string(gridAmount) + ", below 1; it reads as 1");
        // The number is handed on as stored: for 0 this logs the warning and still calls
        // SetGridAmount(0), so the floor of 1 is left to the section's setter.
        section.SetGridAmount(gridAmount);
        return std::nullopt;
    });
}

// Each text carries its article because it is set into the middle of an error, as in "names a
// template without an Obstacle on its root: " and the path.
constexpr const char* kObstacleKind = "an Obstacle";
constexpr const char* kMoneyKind = "a Money";
constexpr const char* kEnvironmentItemKind = "an EnvironmentItem";
constexpr const char* kInfiniteItemKind = "an InfiniteEnvironmentItem";
constexpr const char* kVisualsKind = "an OptimizedEnvironmentSectionVisuals";

}  // namespace

// Fills the assets' members; a member of SectionDataLoader, so it may.
class SectionDataLoader::Parser {
public:
    static void Obstacle(SettingsReader& reader, ObstacleSectionData& section) {
        ReadGridAmount(reader, section);
        reader("_hasSpecialEnvironment", section._hasSpecialEnvironment);
        reader.ReadMember("_specialEnvironment", [&](const Json& j) -> std::optional<std::string> {
            std::string special;
            if (auto error = ReadAssetPath(j, special)) return error;
            if (special.empty()) return std::nullopt;
            // Loads through the environment cache, so sections naming the same file share one
            // asset. Environment does not load sections itself, so this nests one level. The
            // environment asset stays cached even if the obstacle section fails later, while its
            // own failure makes this section fail too.
            section._specialEnvironment = SectionDataLoader::LoadEnvironmentSection(special);
            if (!section._specialEnvironment) return "names an environment section that did not load: " + special;
            return std::nullopt;
        });
        // The qualified name is needed: inside Parser, plain Obstacle means this function.
        ReadRecords<InGameLevelGeneration::Obstacle>(reader, "_obstacles", section._obstacles, kObstacleKind);
        ReadRecords<InGameLevelGeneration::Obstacle>(reader, "_tutorialObstacles", section._tutorialObstacles,
                                                     kObstacleKind);
        ReadRecords<Money>(reader, "_moneys", section._moneys, kMoneyKind);
        // Checked once the list is read, for every money record whatever its other members say. 0
        // and 1000 pass; -1 or 1001 in the third record is reported as _moneys[2].LineerAmount and
        // costs the file its asset.
        for (std::size_t i = 0; i < section._moneys.size(); ++i) {
            const int amount = section._moneys[i].LineerAmount;
            // A typo of a few digits would take the memory of millions of coins.
            if (amount < 0 || amount > MaxLineerAmount)
                reader.MemberError("_moneys[" + std::to_string(i) + "].LineerAmount",
                                   "must be from 0 to " + std::to_string(MaxLineerAmount) + ", not " +
                                       std::to_string(amount));
        }
        ReadTemplate<OptimizedEnvironmentSectionVisuals>(reader, "bakedSectionVisualsTemplate",
                                                         section.bakedSectionVisualsTemplate, kVisualsKind, false);
        reader("_divideIndex", section._divideIndex);
    }

    static void Environment(SettingsReader& reader, EnvironmentSectionData& section) {
        ReadGridAmount(reader, section);
        ReadRecords<InfiniteEnvironmentItem>(reader, "_infiniteItems", section._infiniteItems, kInfiniteItemKind);
        ReadRecords<EnvironmentItem>(reader, "_environmentItems", section._environmentItems, kEnvironmentItemKind);
        ReadTemplate<InfiniteEnvironmentItem>(reader, "_road", section._road, kInfiniteItemKind, true);
        ReadTemplate<OptimizedEnvironmentSectionVisuals>(reader, "bakedSectionVisualsTemplate",
                                                         section.bakedSectionVisualsTemplate, kVisualsKind, false);
        reader("roadVisualsCombined", section.roadVisualsCombined);
        reader("_divideIndex", section._divideIndex);
    }

    // Parses and keeps the asset; null, with every error logged, when the text fails.
    template <class T, class Fill>
    static const T* Keep(Cache<T>& cache, std::string_view path, std::string_view text, Fill fill) {
        const std::string source(path);
        std::unique_ptr<T> section;
        // Starts true so that unreadable text and an exception both end in null; only a complete
        // fill without reader errors clears it.
        bool failed = true;
        try {
            SettingsReader reader(text, source);
            if (reader.IsReadable()) {
                section = std::make_unique<T>();
                section->SetSourcePath(source);
                fill(reader, *section);
                // Has to come after fill: a member counts as known once it has been asked for, so
                // an earlier call would warn about good ones.
                reader.WarnUnknownMembers();
                failed = reader.HasErrors();
            }
        } catch (const std::exception& e) {
            Engine::AssetText::ReportLoadFailure(source, e.what());
            failed = true;
        }
        if (failed || !section) return nullptr;
        return cache.Keep(path, std::move(section)).get();
    }

    template <class T, class Fill>
    static const T* LoadText(Cache<T>& cache, std::string_view path, std::string_view text, Fill fill) {
        if (const auto* kept = cache.Find(path)) return kept->get();
        if (!Engine::AssetText::CheckPath(path, kSectionKind)) return nullptr;
        return Keep(cache, path, text, fill);
    }

    template <class T, class Fill>
    static const T* LoadFile(Cache<T>& cache, std::string_view path, Fill fill) {
        if (const auto* kept = cache.Find(path)) return kept->get();
        const auto text = Engine::AssetText::ReadAsset(path, kSectionKind);
        if (!text) return nullptr;
        return Keep(cache, path, *text, fill);
    }

    template <class T, class Load>
    static std::optional<std::vector<const T*>> LoadFolder(std::string_view folder, Load load) {
        if (!Engine::AssetText::CheckPath(folder, kSectionKind)) return std::nullopt;
        // Names are gathered and sorted before any file is loaded, as a directory listing has no
        // set order. Byte order puts 10.json before 2.json, so numeric prefixes need the same
        // number of digits, 02 and 10.
        std::vector<std::string> names;
        std::error_code error;
        const std::filesystem::path dir(Engine::AssetPaths::Resolve(std::string(folder)));
        std::filesystem::directory_iterator it(dir, error), end;
        // A folder that cannot be opened gives an iterator equal to end, so without this test it
        // would pass for an empty folder.
        if (error) {
            Engine::Debug::LogError(std::string(folder) + ": cannot read the section folder");
            return std::nullopt;
        }
        // A failed increment also turns the iterator into end; the error test after the loop is
        // what tells a broken listing from a finished one.
        for (; it != end; it.increment(error)) {
            if (error) break;
            // A separate code, so one entry whose type cannot be read is skipped without failing
            // the whole listing. The extension test is case-sensitive: A.JSON is passed over.
            std::error_code typeError;
            if (!it->is_regular_file(typeError) || it->path().extension() != ".json") continue;
            names.push_back(it->path().filename().string());
        }
        if (error) {
            Engine::Debug::LogError(std::string(folder) + ": cannot read the section folder");
            return std::nullopt;
        }
        // std::string compares as unsigned bytes: the order does not depend on the locale or the
        // file system.
        std::sort(names.begin(), names.end());
        // The folder names sections and sections/ both give sections/A.json, the key a direct load
        // of that file uses, so the two ways share one cached asset.
        std::string prefix(folder);
        if (!prefix.empty() && prefix.back() != '/') prefix += '/';
        std::vector<const T*> list;
        list.reserve(names.size());
        for (const std::string& name : names)
            if (const T* section = load(prefix + name)) list.push_back(section);
        return list;
    }

};

const ObstacleSectionData* SectionDataLoader::LoadObstacleSection(std::string_view path) {
    return Parser::LoadFile(ObstacleCache(), path, &Parser::Obstacle);
}

const EnvironmentSectionData* SectionDataLoader::LoadEnvironmentSection(std::string_view path) {
    return Parser::LoadFile(EnvironmentCache(), path, &Parser::Environment);
}

const ObstacleSectionData* SectionDataLoader::LoadObstacleSectionText(std::string_view path, std::string_view text) {
    return Parser::LoadText(ObstacleCache(), path, text, &Parser::Obstacle);
}

const EnvironmentSectionData* SectionDataLoader::LoadEnvironmentSectionText(std::string_view path,
                                                                            std::string_view text) {
    return Parser::LoadText(EnvironmentCache(), path, text, &Parser::Environment);
}

std::optional<std::vector<const ObstacleSectionData*>> SectionDataLoader::LoadObstacleSectionFolder(
    std::string_view folder) {
    // The asset type appears only in LoadFolder's return type and cannot be deduced, so it has to
    // be spelled out.
    return Parser::LoadFolder<ObstacleSectionData>(folder,
                                                   [](const std::string& path) { return LoadObstacleSection(path); });
}

std::optional<std::vector<const EnvironmentSectionData*>> SectionDataLoader::LoadEnvironmentSectionFolder(
    std::string_view folder) {
    return Parser::LoadFolder<EnvironmentSectionData>(
        folder, [](const std::string& path) { return LoadEnvironmentSection(path); });
}

std::size_t SectionDataLoader::LoadedCount() { return ObstacleCache().Size() + EnvironmentCache().Size(); }

void SectionDataLoader::ResetForTests() {
    // Both go together because obstacle sections hold pointers to environment sections. Every
    // asset pointer handed out before is invalid afterwards.
    ObstacleCache().Clear();
    EnvironmentCache().Clear();
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
