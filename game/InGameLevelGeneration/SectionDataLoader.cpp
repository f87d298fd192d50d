#include "InGameLevelGeneration/SectionDataLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "InGameLevelGeneration/EnvironmentItem.h"
#include "InGameLevelGeneration/EnvironmentSectionData.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "InGameLevelGeneration/ObstacleSectionData.h"
#include "InGameLevelGeneration/OptimizedEnvironmentSectionVisuals.h"
#include "engine/content/TemplateRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/AssetReference.h"
#include "engine/data/SettingsReader.h"
#include "engine/data/TextFile.h"

namespace TulverminkRemaster::InGameLevelGeneration {

using Json = nlohmann::ordered_json;

namespace {

template <class T>
using Cache = std::map<std::string, std::unique_ptr<T>, std::less<>>;

// Never freed at exit, like the template registry: the assets point at templates.
Cache<ObstacleSectionData>& ObstacleCache() {
    static auto* cache = new Cache<ObstacleSectionData>();
    return *cache;
}
Cache<EnvironmentSectionData>& EnvironmentCache() {
    static auto* cache = new Cache<EnvironmentSectionData>();
    return *cache;
}

// The messages of one file. Every error is logged at once and fails the file.
class Report {
public:
    explicit Report(std::string source) : _source(std::move(source)) {}

    void Error(std::string_view what) {
        Engine::Debug::LogError(_source + ": " + std::string(what));
        _failed = true;
    }
    void MemberError(std::string_view member, std::string_view what) {
        Error("member " + std::string(member) + " " + std::string(what));
    }
    void MemberWarning(std::string_view member, std::string_view what) {
        Engine::Debug::LogWarning(_source + ": member " + std::string(member) + " " + std::string(what));
    }
    void UnknownMember(std::string_view member) {
        Engine::Debug::LogWarning(_source + ": unknown member " + std::string(member) + " is ignored");
    }
    bool Failed() const { return _failed; }
    const std::string& Source() const { return _source; }

private:
    std::string _source;
    bool _failed = false;
};

bool ToInt(const Json& j, int& out) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT_MAX)) return false;
            out = static_cast<int>(u);
            return true;
        }
        const auto i = j.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d) || d < INT_MIN || d > INT_MAX) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool ToFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return false;
    out = static_cast<float>(d);
    return true;
}

// One JSON object of the file with the member path it sits at ("" for the file's root,
// "_obstacles[2]" for a record). Reads declared members by name and warns about the rest.
class ObjectReader {
public:
    ObjectReader(Report& report, const Json& object, std::string prefix)
        : _report(report), _object(object), _prefix(std::move(prefix)) {}

    std::string Member(std::string_view name) const {
        return _prefix.empty() ? std::string(name) : _prefix + "." + std::string(name);
    }

    const Json* Find(std::string_view name) {
        _declared.emplace_back(name);
        auto it = _object.find(name);
        return it == _object.end() ? nullptr : &*it;
    }

    void operator()(std::string_view name, bool& value) {
        const Json* j = Find(name);
        if (!j) return;
        if (!j->is_boolean()) return _report.MemberError(Member(name), "must be true or false");
        value = j->get<bool>();
    }
    void operator()(std::string_view name, int& value) {
        const Json* j = Find(name);
        if (!j) return;
        if (!ToInt(*j, value)) _report.MemberError(Member(name), "must be a whole number");
    }
    void operator()(std::string_view name, float& value) {
        const Json* j = Find(name);
        if (!j) return;
        if (!ToFloat(*j, value)) _report.MemberError(Member(name), "must be a number");
    }
    void operator()(std::string_view name, Engine::Vector3& value) {
        const Json* j = Find(name);
        if (!j) return;
        float f[3];
        if (!j->is_array() || j->size() != 3 || !ToFloat((*j)[0], f[0]) || !ToFloat((*j)[1], f[1]) ||
            !ToFloat((*j)[2], f[2]))
            return _report.MemberError(Member(name), "must be a list of three numbers [x, y, z]");
        value = {f[0], f[1], f[2]};
    }
    template <Engine::CountedEnum E>
    void operator()(std::string_view name, E& value) {
        const Json* j = Find(name);
        if (!j) return;
        int number = 0;
        if (!ToInt(*j, number) || number < 0 || number >= static_cast<int>(EnumValueCount(E{})))
            return _report.MemberError(Member(name),
                                       "must be a whole number from 0 to " + std::to_string(EnumValueCount(E{}) - 1));
        value = static_cast<E>(number);
    }

    void IntList(std::string_view name, std::vector<int>& value) {
        const Json* j = Find(name);
        if (!j) return;
        if (!j->is_array()) return _report.MemberError(Member(name), "must be a list of whole numbers");
        value.clear();
        for (const Json& entry : *j) {
            int n = 0;
            if (!ToInt(entry, n)) return _report.MemberError(Member(name), "must be a list of whole numbers");
            value.push_back(n);
        }
    }

    enum class PathRead { None, Path, Bad };

    // A path relative to the assets folder; a missing member and null are none.
    PathRead ReadPath(std::string_view name, std::string& path) {
        const Json* j = Find(name);
        if (!j || j->is_null()) return PathRead::None;
        if (!j->is_string()) {
            _report.MemberError(Member(name), "must be a path string or null");
            return PathRead::Bad;
        }
        path = j->get<std::string>();
        if (path.empty() || !Engine::AssetReference::IsSafeRelativePath(path)) {
            _report.MemberError(Member(name), "must be a relative path inside the assets folder: \"" + path + "\"");
            return PathRead::Bad;
        }
        return PathRead::Path;
    }
    bool Path(std::string_view name, std::string& path) { return ReadPath(name, path) == PathRead::Path; }

    // A template whose root holds a T (the element kind `kind`), or null for none.
    template <class T>
    void TemplateOf(std::string_view name, const Engine::Template*& value, const char* kind, bool required) {
        std::string path;
        switch (ReadPath(name, path)) {
            case PathRead::Bad:
                return;
            case PathRead::None:
                if (required) _report.MemberError(Member(name), "is required");
                return;
            case PathRead::Path:
                break;
        }
        const Engine::Template* tmpl = Engine::TemplateRegistry::Load(path);
        if (!tmpl) return _report.MemberError(Member(name), "names a template that did not load: " + path);
        if (!tmpl->Prototype<T>())
            return _report.MemberError(Member(name),
                                       "names a template without " + std::string(kind) + " on its root: " + path);
        value = tmpl;
    }

    // A list of objects; calls `each(reader)` for every entry.
    template <class F>
    void ObjectList(std::string_view name, F&& each) {
        const Json* j = Find(name);
        if (!j) return;
        if (!j->is_array()) return _report.MemberError(Member(name), "must be a list");
        for (std::size_t i = 0; i < j->size(); ++i) {
            const std::string entry = Member(name) + "[" + std::to_string(i) + "]";
            const Json& item = (*j)[i];
            if (!item.is_object()) {
                _report.MemberError(entry, "must be an object");
                continue;
            }
            ObjectReader reader(_report, item, entry);
            each(reader);
            reader.WarnUnknownMembers();
        }
    }

    void Fail(std::string_view name, std::string_view what) { _report.MemberError(Member(name), what); }
    void Warn(std::string_view name, std::string_view what) { _report.MemberWarning(Member(name), what); }

    void WarnUnknownMembers() {
        for (const auto& [key, value] : _object.items())
            if (std::find(_declared.begin(), _declared.end(), key) == _declared.end())
                _report.UnknownMember(Member(key));
    }

private:
    Report& _report;
    const Json& _object;
    std::string _prefix;
    std::vector<std::string> _declared;
};

// The members every record starts with, then the record's own.
template <class TElement, class TRecord>
TRecord ReadRecord(ObjectReader& reader, const char* kind) {
    TRecord record;
    reader.TemplateOf<TElement>("TemplateReference", record.TemplateReference, kind, true);
    reader("ID", record.ID);
    reader("LocalPosition", record.LocalPosition);
    record.VisitMembers(reader);
    return record;
}

template <class TElement, class TRecord>
void ReadRecords(ObjectReader& reader, std::string_view name, std::vector<TRecord>& list, const char* kind) {
    reader.ObjectList(name, [&](ObjectReader& entry) { list.push_back(ReadRecord<TElement, TRecord>(entry, kind)); });
}

void ReadGridAmount(ObjectReader& reader, General::SectionData& section) {
    // A missing length is 0, which reads as one cell.
    const Json* j = reader.Find("_gridAmount");
    if (!j) return;
    int gridAmount = 0;
    if (!ToInt(*j, gridAmount)) return reader.Fail("_gridAmount", "must be a whole number");
    // A section is at least one cell long: a stored length below 1 reads as 1, and the file is
    // named so it can be mended.
    if (gridAmount < 1)
        reader.Warn("_gridAmount", "is " + std::to_string(gridAmount) + ", below 1; it reads as 1");
    section.SetGridAmount(gridAmount);
}

constexpr const char* kObstacleKind = "an Obstacle";
constexpr const char* kMoneyKind = "a Money";
constexpr const char* kEnvironmentItemKind = "an EnvironmentItem";
constexpr const char* kInfiniteItemKind = "an InfiniteEnvironmentItem";
constexpr const char* kVisualsKind = "an OptimizedEnvironmentSectionVisuals";

}  // namespace

// Fills the assets' members; a member of SectionDataLoader, so it may.
class SectionDataLoader::Parser {
public:
    static void Obstacle(ObjectReader& reader, ObstacleSectionData& section) {
        ReadGridAmount(reader, section);
        reader("_hasSpecialEnvironment", section._hasSpecialEnvironment);
        std::string special;
        if (reader.Path("_specialEnvironment", special)) {
            section._specialEnvironment = SectionDataLoader::LoadEnvironmentSection(special);
            if (!section._specialEnvironment)
                reader.Fail("_specialEnvironment", "names an environment section that did not load: " + special);
        }
        ReadRecords<InGameLevelGeneration::Obstacle>(reader, "_obstacles", section._obstacles, kObstacleKind);
        ReadRecords<InGameLevelGeneration::Obstacle>(reader, "_tutorialObstacles", section._tutorialObstacles,
                                                     kObstacleKind);
        ReadRecords<Money>(reader, "_moneys", section._moneys, kMoneyKind);
        for (std::size_t i = 0; i < section._moneys.size(); ++i) {
            const int amount = section._moneys[i].LineerAmount;
            // A typo of a few digits would take the memory of millions of coins.
            if (amount < 0 || amount > MaxLineerAmount)
                reader.Fail("_moneys[" + std::to_string(i) + "].LineerAmount",
                            "must be from 0 to " + std::to_string(MaxLineerAmount) + ", not " + std::to_string(amount));
        }
        reader.TemplateOf<OptimizedEnvironmentSectionVisuals>("bakedSectionVisualsTemplate",
                                                              section.bakedSectionVisualsTemplate, kVisualsKind, false);
        reader.IntList("_divideIndex", section._divideIndex);
    }

    static void Environment(ObjectReader& reader, EnvironmentSectionData& section) {
        ReadGridAmount(reader, section);
        ReadRecords<InfiniteEnvironmentItem>(reader, "_infiniteItems", section._infiniteItems, kInfiniteItemKind);
        ReadRecords<EnvironmentItem>(reader, "_environmentItems", section._environmentItems, kEnvironmentItemKind);
        reader.TemplateOf<InfiniteEnvironmentItem>("_road", section._road, kInfiniteItemKind, true);
        reader.TemplateOf<OptimizedEnvironmentSectionVisuals>("bakedSectionVisualsTemplate",
                                                              section.bakedSectionVisualsTemplate, kVisualsKind, false);
        reader("roadVisualsCombined", section.roadVisualsCombined);
        reader.IntList("_divideIndex", section._divideIndex);
    }

    // Parses and keeps the asset; null, with every error logged, when the text fails.
    template <class T, class Fill>
    static const T* Keep(Cache<T>& cache, std::string_view path, std::string_view text, Fill fill) {
        Report report{std::string(path)};
        std::unique_ptr<T> section;
        try {
            const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
            if (root.is_discarded()) {
                report.Error("the text is not valid JSON");
            } else if (!root.is_object()) {
                report.Error("the text is not a JSON object");
            } else {
                section = std::make_unique<T>();
                section->SetSourcePath(std::string(path));
                ObjectReader reader(report, root, "");
                fill(reader, *section);
                reader.WarnUnknownMembers();
            }
        } catch (const std::exception& e) {
            report.Error(e.what());
        }
        if (report.Failed() || !section) return nullptr;
        Engine::Application::AddResetHook(Engine::ResetStage::Game, &SectionDataLoader::ResetForTests);
        const T* raw = section.get();
        cache.emplace(std::string(path), std::move(section));
        return raw;
    }

    template <class T, class Fill>
    static const T* LoadText(Cache<T>& cache, std::string_view path, std::string_view text, Fill fill) {
        if (auto it = cache.find(path); it != cache.end()) return it->second.get();
        if (!CheckPath(path)) return nullptr;
        return Keep(cache, path, text, fill);
    }

    template <class T, class Fill>
    static const T* LoadFile(Cache<T>& cache, std::string_view path, Fill fill) {
        if (auto it = cache.find(path); it != cache.end()) return it->second.get();
        if (!CheckPath(path)) return nullptr;
        std::optional<std::string> text;
        try {
            text = Engine::TextFile::Read(Engine::AssetPaths::Resolve(std::string(path)));
        } catch (...) {
            text.reset();
        }
        if (!text) {
            Engine::Debug::LogError(std::string(path) + ": cannot read the section file");
            return nullptr;
        }
        return Keep(cache, path, *text, fill);
    }

    template <class T, class Load>
    static std::optional<std::vector<const T*>> LoadFolder(std::string_view folder, Load load) {
        if (!CheckPath(folder)) return std::nullopt;
        std::vector<std::string> names;
        std::error_code error;
        const std::filesystem::path dir(Engine::AssetPaths::Resolve(std::string(folder)));
        std::filesystem::directory_iterator it(dir, error), end;
        if (error) {
            Engine::Debug::LogError(std::string(folder) + ": cannot read the section folder");
            return std::nullopt;
        }
        for (; it != end; it.increment(error)) {
            if (error) break;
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
        std::string prefix(folder);
        if (!prefix.empty() && prefix.back() != '/') prefix += '/';
        std::vector<const T*> list;
        list.reserve(names.size());
        for (const std::string& name : names)
            if (const T* section = load(prefix + name)) list.push_back(section);
        return list;
    }

private:
    static bool CheckPath(std::string_view path) {
        if (!path.empty() && Engine::AssetReference::IsSafeRelativePath(path)) return true;
        Engine::Debug::LogError(std::string(path) +
                                ": a section path must be a relative path inside the assets folder");
        return false;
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
    return Parser::LoadFolder<ObstacleSectionData>(folder,
                                                   [](const std::string& path) { return LoadObstacleSection(path); });
}

std::optional<std::vector<const EnvironmentSectionData*>> SectionDataLoader::LoadEnvironmentSectionFolder(
    std::string_view folder) {
    return Parser::LoadFolder<EnvironmentSectionData>(
        folder, [](const std::string& path) { return LoadEnvironmentSection(path); });
}

std::size_t SectionDataLoader::LoadedCount() { return ObstacleCache().size() + EnvironmentCache().size(); }

void SectionDataLoader::ResetForTests() {
    ObstacleCache().clear();
    EnvironmentCache().clear();
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
