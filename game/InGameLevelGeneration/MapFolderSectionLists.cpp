/*
 * Derives a map's folder names and fills its section lists through the loader, turning a failed
 * obstacle or environment load into an empty list so that those two can be returned by reference.
 */
#include "InGameLevelGeneration/MapFolderSectionLists.h"

#include <string>

#include "InGameLevelGeneration/SectionDataLoader.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// A map name of "A" reads sections/A/obstacles and sections/A/environment. The joined strings are
// temporaries that last until the whole assignment ends, so the views passed on stay valid during
// loading.
MapFolderSectionLists::MapFolderSectionLists(std::string_view mapName, bool withTutorial) {
    const std::string root = "sections/" + std::string(mapName);
    *this = FromFolders(root + "/obstacles", root + "/environment", withTutorial ? TutorialFolder : std::string_view{});
}

MapFolderSectionLists MapFolderSectionLists::FromFolders(std::string_view obstacleFolder,
                                                         std::string_view environmentFolder,
                                                         std::string_view tutorialFolder) {
    MapFolderSectionLists lists;
    lists._obstacles = SectionDataLoader::LoadObstacleSectionFolder(obstacleFolder)
                           .value_or(std::vector<const ObstacleSectionData*>{});
    lists._environment = SectionDataLoader::LoadEnvironmentSectionFolder(environmentFolder)
                             .value_or(std::vector<const EnvironmentSectionData*>{});
    // The optional is stored as it comes, so a failed load stays distinct from a loaded list
    // without sections.
    if (!tutorialFolder.empty()) lists._tutorial = SectionDataLoader::LoadObstacleSectionFolder(tutorialFolder);
    return lists;
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
