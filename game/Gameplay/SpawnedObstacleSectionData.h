#pragma once
#include <memory>

#include "InGameLevelGeneration/ObstacleSectionSpawner.h"

namespace TulverminkRemaster::Gameplay {

// One live obstacle section of the track: the cells it covers and the spawner that laid it.
struct SpawnedObstacleSectionData {
    // The section's first cell.
    int StartGridIndex = 0;
    // The first cell after the section: StartGridIndex + GridAmount.
    int EndGridIndex = 0;
    int GridAmount = 0;
    bool IsGateway = false;
    std::shared_ptr<InGameLevelGeneration::ObstacleSectionSpawner> ObstacleSectionSpawner;
};

}  // namespace TulverminkRemaster::Gameplay
