/*
 * Builds one obstacle from its record in a fixed order: the spawner takes the object, MakeManager
 * moves that spawner into a new manager and places the obstacle, and baked visuals are dropped
 * last. The direct and the time-sliced form share these steps and differ only in the yield points.
 */
#include "InGameLevelGeneration/ObstacleDataSpawner.h"

#include <stdexcept>
#include <utility>

#include "General/LevelUtility.h"
#include "engine/task/RecyclingAllocator.h"
#include "InGameLevelGeneration/TimeSlicing.h"
#include "engine/task/Waits.h"

namespace TulverminkRemaster::InGameLevelGeneration {

ObstacleDataSpawner::ObstacleDataSpawner(const ObstacleSpawnData& spawnData, int gridOffset)
    : _spawnData(spawnData), _gridOffset(gridOffset), _obstacleSpawner(spawnData.TemplateReference) {}

void ObstacleDataSpawner::MakeManager() {
    // Read before the spawner is moved into the manager below, because the back link still needs
    // the obstacle afterwards.
    Obstacle* obstacle = _obstacleSpawner.SpawnedObject().Get();
    _obstacleManager = std::allocate_shared<InGameLevelGeneration::ObstacleManager>(
        Engine::RecyclingAllocator<InGameLevelGeneration::ObstacleManager>(), std::move(_obstacleSpawner));
    if (obstacle) obstacle->OwnerManager = _obstacleManager;
    _obstacleManager->MoveObjToPos(_spawnData.LocalPosition + General::LevelUtility::CalculateGridOffset(_gridOffset));
}

std::shared_ptr<ObstacleManager> ObstacleDataSpawner::SpawnElement() {
    // The first build gave the spawner away to the manager, so a second one would have nothing
    // valid to take from.
    if (_obstacleManager) throw std::logic_error("An ObstacleDataSpawner builds its element once");
    _obstacleSpawner.SpawnObj();
    MakeManager();
    if (_spawnData.VisualsCombined) _obstacleManager->DestroyVisuals();
    return _obstacleManager;
}

Engine::Task<std::shared_ptr<ObstacleManager>> ObstacleDataSpawner::SpawnElementAsync(
    const std::function<bool()>& forceFinishGetter) {
    if (_obstacleManager) throw std::logic_error("An ObstacleDataSpawner builds its element once");
    _obstacleSpawner.SpawnObj();
    if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    // Up to this step the obstacle is out but this build has neither linked it to a manager nor
    // placed it.
    MakeManager();
    if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    if (_spawnData.VisualsCombined) {
        _obstacleManager->DestroyVisuals();
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
    co_return _obstacleManager;
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
