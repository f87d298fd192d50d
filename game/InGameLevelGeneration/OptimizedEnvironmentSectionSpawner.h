#pragma once
#include "General/InGameItemSpawner.h"
#include "InGameLevelGeneration/OptimizedEnvironmentSectionVisuals.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Holds the baked visuals of one laid section, taken from and given back to their pool.
class OptimizedEnvironmentSectionSpawner : public General::InGameItemSpawner<OptimizedEnvironmentSectionVisuals> {
public:
    using InGameItemSpawner::InGameItemSpawner;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
