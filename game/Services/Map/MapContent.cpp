/*
 * Turns a content label into section lists or a download answer, reported as a bool with a text in
 * error on failure. For download questions a built-in folder is looked for first and counts as
 * already present. Built-in sections are read file by file through the section loader within the
 * call, while sections of remote packs are read by the content system through the parsers
 * registered here.
 */
#include "Services/Map/MapContent.h"

#include "InGameLevelGeneration/SectionDataLoader.h"
#include "InGameLevelGeneration/EnvironmentSectionData.h"
#include "InGameLevelGeneration/ObstacleSectionData.h"
#include "engine/content/ContentLabels.h"
#include "engine/content/ContentPacks.h"

namespace TulverminkRemaster::Services {

namespace {
using IGL = InGameLevelGeneration::SectionDataLoader;

// Returns false so that a caller can set the error and fail in one return statement.
bool UnknownLabel(std::string_view label, std::string& error) {
    error = "Unknown content label: " + std::string(label);
    return false;
}

template <class T, class Load>
bool LoadLabel(std::string_view label, std::string_view type, std::vector<const T*>& out, std::string& error,
               Load load) {
    // Cleared before the first check, so a failing call leaves an empty list, not the caller's old
    // sections.
    out.clear();
    if (const auto packs = Engine::ContentLabels::RemotePacks(label); !packs.empty()) {
        error = "Pack not downloaded: " + packs.front()->file;
        return false;
    }
    std::vector<std::string> paths;
    if (!Engine::ContentLabels::BuiltInAssetPaths(label, type, paths, error)) return false;
    // A null section is skipped: with three files of which one does not parse, out gets two and
    // the call still succeeds.
    for (const std::string& path : paths)
        if (const T* section = load(path)) out.push_back(section);
    if (out.empty()) {
        error = "No " + std::string(type) + " could be loaded under the content label " + std::string(label);
        return false;
    }
    return true;
}
}  // namespace

void MapContent::RegisterParsers() {
    // Both Configure and the map manager's Initialize come through here, so the second call must
    // do nothing.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::ContentPacks::RegisterParser(
        "ObstacleSectionData", [](const std::string& path, const std::string* text) -> const void* {
            // Given text is parsed under path as its name; with a null text the loader reads path
            // itself.
            return text ? IGL::LoadObstacleSectionText(path, *text) : IGL::LoadObstacleSection(path);
        });
    Engine::ContentPacks::RegisterParser(
        "EnvironmentSectionData", [](const std::string& path, const std::string* text) -> const void* {
            return text ? IGL::LoadEnvironmentSectionText(path, *text) : IGL::LoadEnvironmentSection(path);
        });
}

void MapContent::Configure(const std::filesystem::path& dataFolder) {
    RegisterParsers();
    Engine::ContentPacks::ConfigureFromSettingsFile(dataFolder / "content-cache");
}

bool MapContent::IsRemote(std::string_view label) {
    return !Engine::ContentLabels::FindBuiltIn(label) && !Engine::ContentLabels::RemotePacks(label).empty();
}

bool MapContent::GetDownloadSize(std::string_view label, std::int64_t& bytes, std::string& error) {
    bytes = 0;
    if (Engine::ContentLabels::FindBuiltIn(label)) return true;
    const auto packs = Engine::ContentLabels::RemotePacks(label);
    if (packs.empty()) return UnknownLabel(label, error);
    // Packs of 300 and 200 bytes give 500, added to the 0 set above.
    for (const auto* pack : packs) bytes += pack->bytes;
    return true;
}

bool MapContent::DownloadDependencies(std::string_view label, std::string& error) {
    if (Engine::ContentLabels::FindBuiltIn(label)) return true;
    const auto packs = Engine::ContentLabels::RemotePacks(label);
    if (packs.empty()) return UnknownLabel(label, error);
    // The error names the first pack of the label.
    error = "Download failed: " + packs.front()->file + ": no pack transfer is available";
    return false;
}

bool MapContent::LoadObstacles(std::string_view label,
                               std::vector<const InGameLevelGeneration::ObstacleSectionData*>& out, std::string& error) {
    return LoadLabel(label, "ObstacleSectionData", out, error,
                     [](const std::string& path) { return IGL::LoadObstacleSection(path); });
}

bool MapContent::LoadEnvironment(std::string_view label,
                                 std::vector<const InGameLevelGeneration::EnvironmentSectionData*>& out,
                                 std::string& error) {
    return LoadLabel(label, "EnvironmentSectionData", out, error,
                     [](const std::string& path) { return IGL::LoadEnvironmentSection(path); });
}

}  // namespace TulverminkRemaster::Services
