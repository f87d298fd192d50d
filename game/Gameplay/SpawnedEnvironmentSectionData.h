#pragma once
#include <memory>

#include "InGameLevelGeneration/EnvironmentSectionSpawner.h"

namespace TulverminkRemaster::Gameplay {

// One live environment section of the track. The spawner keeps the name it was declared with,
// although it is the section's EnvironmentSectionSpawner.
struct SpawnedEnvironmentSectionData {
    // The first cell after the section.
    int EndGridIndex = 0;
    std::shared_ptr<InGameLevelGeneration::EnvironmentSectionSpawner> ObstacleSectionSpawner;
};

}  // namespace TulverminkRemaster::Gameplay
