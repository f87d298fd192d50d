#pragma once
#include <functional>
#include <memory>

#include "General/SpawnDataSpawner.h"
#include "InGameLevelGeneration/Obstacle.h"
#include "InGameLevelGeneration/ObstacleManager.h"
#include "InGameLevelGeneration/ObstacleSpawnData.h"
#include "InGameLevelGeneration/ObstacleSpawner.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Turns one obstacle record of a section laid at `gridOffset` into a placed obstacle and the
// manager that owns it; the obstacle's OwnerManager is that manager. Used once.
class ObstacleDataSpawner : public General::SpawnDataSpawner<InGameLevelGeneration::ObstacleManager, Obstacle> {
public:
    ObstacleDataSpawner(const ObstacleSpawnData& spawnData, int gridOffset);

    // Takes the obstacle, makes its manager, places it at the record's position in the section and
    // drops its visuals when the record says they are baked. A template without a pool throws
    // Services::MissingPoolError.
    std::shared_ptr<InGameLevelGeneration::ObstacleManager> SpawnElement() override;
    // The same as a frame task: take, yield point; manager and place, yield point; drop the
    // visuals and a yield point only when combined. The spawner and the getter must outlive the task.
    Engine::Task<std::shared_ptr<InGameLevelGeneration::ObstacleManager>> SpawnElementAsync(
        const std::function<bool()>& forceFinishGetter);

    // The manager it built, null before.
    const std::shared_ptr<InGameLevelGeneration::ObstacleManager>& ObstacleManager() const { return _obstacleManager; }
    const ObstacleSpawnData& SpawnData() const { return _spawnData; }
    int GridOffset() const { return _gridOffset; }

private:
    void MakeManager();

    ObstacleSpawnData _spawnData;
    int _gridOffset;
    ObstacleSpawner _obstacleSpawner;
    std::shared_ptr<InGameLevelGeneration::ObstacleManager> _obstacleManager;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
