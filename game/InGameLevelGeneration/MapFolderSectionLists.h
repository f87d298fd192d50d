#pragma once
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "InGameLevelGeneration/ISectionListSource.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// A map's section lists read straight from its folders under the assets folder:
// sections/<Map>/obstacles/, sections/<Map>/environment/ and the shared sections/tutorial/, each in
// file-name order. A file that fails is left out of its list; a folder that cannot be read gives an
// empty list (the tutorial: no list), with the error logged.
class MapFolderSectionLists : public ISectionListSource {
public:
    static constexpr std::string_view TutorialFolder = "sections/tutorial";

    MapFolderSectionLists() = default;
    // Loads sections/<mapName>/... and, when `withTutorial`, the tutorial folder.
    explicit MapFolderSectionLists(std::string_view mapName, bool withTutorial = true);

    // Folders given one by one, relative to the assets folder; an empty tutorial folder means none.
    static MapFolderSectionLists FromFolders(std::string_view obstacleFolder, std::string_view environmentFolder,
                                             std::string_view tutorialFolder = {});

    const std::vector<const ObstacleSectionData*>& ObstacleSectionDatas() const override { return _obstacles; }
    const std::vector<const EnvironmentSectionData*>& EnvironmentSectionDatas() const override { return _environment; }
    const std::vector<const ObstacleSectionData*>* TutorialObstacleSectionDatas() const override {
        return _tutorial ? &*_tutorial : nullptr;
    }

    // Lists set in code (tests).
    void SetObstacleSectionDatas(std::vector<const ObstacleSectionData*> list) { _obstacles = std::move(list); }
    void SetEnvironmentSectionDatas(std::vector<const EnvironmentSectionData*> list) { _environment = std::move(list); }
    void SetTutorialObstacleSectionDatas(std::optional<std::vector<const ObstacleSectionData*>> list) {
        _tutorial = std::move(list);
    }

private:
    std::vector<const ObstacleSectionData*> _obstacles;
    std::vector<const EnvironmentSectionData*> _environment;
    std::optional<std::vector<const ObstacleSectionData*>> _tutorial;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
