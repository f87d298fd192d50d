#pragma once
#include <utility>

#include "General/InGameItemSpawner.h"
#include "InGameLevelGeneration/Money.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Holds one coin of a row, taken from and given back to the pool of its template.
class MoneySpawner : public General::InGameItemSpawner<Money> {
public:
    using InGameItemSpawner::InGameItemSpawner;

    // A row keeps its spawners side by side in one list, filled by the data spawner.
    MoneySpawner(MoneySpawner&& other) noexcept : InGameItemSpawner(other._spawnReferenceObject) {
        _spawnedObject = std::exchange(other._spawnedObject, {});
    }
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
