#pragma once
#include <functional>
#include <memory>

#include "General/SpawnDataSpawner.h"
#include "InGameLevelGeneration/EnvironmentItem.h"
#include "InGameLevelGeneration/EnvironmentItemManager.h"
#include "InGameLevelGeneration/EnvironmentItemSpawnData.h"
#include "InGameLevelGeneration/EnvironmentItemSpawner.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Turns one scenery record of a section laid at `gridOffset` into a placed item and the manager
// that owns it; the item's OwnerManager is that manager. Used once, and only for a record whose
// ShouldBeSpawned holds (the section spawner checks).
class EnvironmentItemDataSpawner : public General::SpawnDataSpawner<EnvironmentItemManager, EnvironmentItem> {
public:
    EnvironmentItemDataSpawner(const EnvironmentItemSpawnData& spawnData, int gridOffset);

    // Takes the item, makes its manager, places it, always sets the visuals' world rotation to the
    // record's (zero is the identity), sets their scale unless the record's is the zero vector and
    // drops the visuals when combined. A template without a pool throws Services::MissingPoolError.
    std::shared_ptr<EnvironmentItemManager> SpawnElement() override;
    // The same as a frame task with a yield point after each step that is applied: take; manager
    // and place; rotate; scale; drop visuals. The spawner and the getter must outlive the task.
    Engine::Task<std::shared_ptr<EnvironmentItemManager>> SpawnElementAsync(
        const std::function<bool()>& forceFinishGetter);

    // A record's scale is applied unless its squared length is below this.
    static constexpr float ZeroScaleSqrMagnitude = 1e-10f;
    bool ShouldScale() const;

    // The manager it built, null before.
    const std::shared_ptr<EnvironmentItemManager>& ObstacleManager() const { return _environmentItemManager; }
    const EnvironmentItemSpawnData& SpawnData() const { return _spawnData; }
    int GridOffset() const { return _gridOffset; }

private:
    void MakeManager();

    EnvironmentItemSpawnData _spawnData;
    int _gridOffset;
    EnvironmentItemSpawner _obstacleSpawner;
    std::shared_ptr<EnvironmentItemManager> _environmentItemManager;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
