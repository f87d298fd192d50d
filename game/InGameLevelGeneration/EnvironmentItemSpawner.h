#pragma once
#include <utility>

#include "General/InGameItemSpawner.h"
#include "InGameLevelGeneration/EnvironmentItem.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Holds one scenery item, taken from and given back to the pool of its template.
class EnvironmentItemSpawner : public General::InGameItemSpawner<EnvironmentItem> {
public:
    using InGameItemSpawner::InGameItemSpawner;

    // Spawners travel from the data spawner that takes the element into the manager that keeps it.
    EnvironmentItemSpawner(EnvironmentItemSpawner&& other) noexcept : InGameItemSpawner(other._spawnReferenceObject) {
        _spawnedObject = std::exchange(other._spawnedObject, {});
    }
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
