#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TulverminkRemaster::InGameLevelGeneration {
class EnvironmentSectionData;
class ObstacleSectionData;
}  // namespace TulverminkRemaster::InGameLevelGeneration

namespace TulverminkRemaster::Services {

// The section lists of content labels, as the map manager asks for them. Built-in labels read
// their folder through the section loader (each file's record kept for the process under its
// path); remote packs have no transfer on this build, so their labels fail to download with a
// clear error and the built-in map plays. Each call answers at once; errors are ContentLoadError
// texts ("Unknown content label: X").
class MapContent {
public:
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
