#pragma once
#include <vector>

namespace TulverminkRemaster::InGameLevelGeneration {

class ObstacleSectionData;
class EnvironmentSectionData;

// The section lists of the current map, in their load order. The map manager holds them; until it
// exists, MapFolderSectionLists reads them from a map's folder.
class ISectionListSource {
public:
    virtual ~ISectionListSource() = default;
    virtual const std::vector<const ObstacleSectionData*>& ObstacleSectionDatas() const = 0;
    virtual const std::vector<const EnvironmentSectionData*>& EnvironmentSectionDatas() const = 0;
    // Null when the tutorial sections were not loaded.
    virtual const std::vector<const ObstacleSectionData*>* TutorialObstacleSectionDatas() const = 0;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
