#pragma once
#include <functional>
#include <memory>

#include "General/SpawnDataSpawner.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItemManager.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItemSpawnData.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Turns one repeating scenery record (or a road lane) of a section of `gridAmount` cells laid at
// `gridOffset` into one copy per cell and the manager that owns them; every copy's OwnerManager
// is that manager. Used once.
class InfiniteEnvironmentItemDataSpawner
    : public General::SpawnDataSpawner<InfiniteEnvironmentItemManager, InfiniteEnvironmentItem> {
public:
    // A grid amount below 1 counts as 1, as a section's GridAmount never reads below 1.
    InfiniteEnvironmentItemDataSpawner(const InfiniteEnvironmentItemSpawnData& spawnData, int gridAmount,
                                       int gridOffset);

    // Takes every copy, makes the manager, places copy k k cells along from the record's position
    // and drops the visuals when combined. A template without a pool throws
    // Services::MissingPoolError.
    std::shared_ptr<InfiniteEnvironmentItemManager> SpawnElement() override;
    // The same as a frame task: a yield point after each copy taken, after each copy's owner is
    // set, after each copy placed and, when combined, after each copy's visuals are dropped. The
    // spawner and the getter must outlive the task.
    Engine::Task<std::shared_ptr<InfiniteEnvironmentItemManager>> SpawnElementAsync(
        const std::function<bool()>& forceFinishGetter);

    const InfiniteEnvironmentItemSpawnData& SpawnData() const { return _spawnData; }
    int GridOffset() const { return _gridOffset; }
    // Copies it lays: the section's grid amount.
    int CopyCount() const { return _copyCount; }
    // The manager it built, null before.
    const std::shared_ptr<InfiniteEnvironmentItemManager>& Manager() const { return _manager; }

private:
    InfiniteEnvironmentItemSpawnData _spawnData;
    int _gridOffset;
    int _copyCount;
    // Handed to the manager when it is made.
    InfiniteEnvironmentItemManager::Spawners _spawners;
    std::shared_ptr<InfiniteEnvironmentItemManager> _manager;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
