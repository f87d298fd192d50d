#pragma once
#include <utility>

#include "General/InGameItemSpawner.h"
#include "InGameLevelGeneration/Obstacle.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Holds one obstacle or power pick-up, taken from and given back to the pool of its template.
class ObstacleSpawner : public General::InGameItemSpawner<Obstacle> {
public:
    using InGameItemSpawner::InGameItemSpawner;

    // Spawners travel from the data spawner that takes the element into the manager that keeps it.
    ObstacleSpawner(ObstacleSpawner&& other) noexcept : InGameItemSpawner(other._spawnReferenceObject) {
        _spawnedObject = std::exchange(other._spawnedObject, {});
    }
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
