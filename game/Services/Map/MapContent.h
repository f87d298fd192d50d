#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentPacks.h"

namespace TulverminkRemaster::InGameLevelGeneration {
class EnvironmentSectionData;
class ObstacleSectionData;
}  // namespace TulverminkRemaster::InGameLevelGeneration

template <>
struct Engine::ContentAssetType<TulverminkRemaster::InGameLevelGeneration::ObstacleSectionData> {
    static constexpr const char* Name = "ObstacleSectionData";
};
template <>
struct Engine::ContentAssetType<TulverminkRemaster::InGameLevelGeneration::EnvironmentSectionData> {
    static constexpr const char* Name = "EnvironmentSectionData";
};

namespace TulverminkRemaster::Services {

// The section lists of content labels, as the map manager asks for them. Built-in labels read
// their folder through the section loader (each file's record kept for the process under its
// path) and answer at once; remote labels go through the content system (Engine::ContentPacks),
// whose sections are read under "<pack file>#<key>". Errors are ContentLoadError texts
// ("Unknown content label: X").
class MapContent {
public:
    // Registers the section parsers with the content system (once) and configures it from
    // ContentSettings.json, the cache defaulting to <data folder>/content-cache/.
    static void Configure(const std::filesystem::path& dataFolder);
    static void RegisterParsers();
    // The label names remote packs (not a built-in folder).
    static bool IsRemote(std::string_view label);

    // Bytes still to fetch for the label: 0 for a built-in label.
    static bool GetDownloadSize(std::string_view label, std::int64_t& bytes, std::string& error);
    static bool DownloadDependencies(std::string_view label, std::string& error);
    // Every section of the label in byte order of its key; a section that does not parse is left
    // out with the loader's error, and a label left with none fails.
    static bool LoadObstacles(std::string_view label, std::vector<const InGameLevelGeneration::ObstacleSectionData*>& out,
                              std::string& error);
    static bool LoadEnvironment(std::string_view label,
                                std::vector<const InGameLevelGeneration::EnvironmentSectionData*>& out,
                                std::string& error);
};

}  // namespace TulverminkRemaster::Services
