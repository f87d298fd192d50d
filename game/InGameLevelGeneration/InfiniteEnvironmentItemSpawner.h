#pragma once
#include <utility>

#include "General/InGameItemSpawner.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Holds the copy of a repeating scenery tile on one grid cell, taken from and given back to the pool
// of its template.
class InfiniteEnvironmentItemSpawner : public General::InGameItemSpawner<InfiniteEnvironmentItem> {
public:
    using InGameItemSpawner::InGameItemSpawner;

    // Spawners travel from the data spawner that takes the element into the manager that keeps it.
    InfiniteEnvironmentItemSpawner(InfiniteEnvironmentItemSpawner&& other) noexcept
        : InGameItemSpawner(other._spawnReferenceObject) {
        _spawnedObject = std::exchange(other._spawnedObject, {});
    }
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
