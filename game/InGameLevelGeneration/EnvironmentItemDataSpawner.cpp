/*
 * Builds one scenery item in a fixed order: take the item, hand its spawner to a new manager,
 * place it, then rotate, scale and strip its visuals through that manager. The blocking and the
 * frame-sliced version run the same steps, so a change to one belongs in the other too.
 */
#include "InGameLevelGeneration/EnvironmentItemDataSpawner.h"

#include <stdexcept>
#include <utility>

#include "General/LevelUtility.h"
#include "engine/task/RecyclingAllocator.h"
#include "InGameLevelGeneration/TimeSlicing.h"
#include "engine/task/Waits.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// The record is copied, so the caller's may go away; the template it points at must stay alive.
EnvironmentItemDataSpawner::EnvironmentItemDataSpawner(const EnvironmentItemSpawnData& spawnData, int gridOffset)
    : _spawnData(spawnData), _gridOffset(gridOffset), _obstacleSpawner(spawnData.TemplateReference) {}

bool EnvironmentItemDataSpawner::ShouldScale() const {
    // A scale of (0, 0, 0) gives 0 and is skipped; (0.001, 0, 0) gives about 1e-6, above the 1e-10
    // limit, and is applied.
    return (_spawnData.LocalScale - Engine::Vector3::zero()).sqrMagnitude() >= ZeroScaleSqrMagnitude;
}

void EnvironmentItemDataSpawner::MakeManager() {
    // Read the item before the move below, which empties this spawner's reference.
    EnvironmentItem* item = _obstacleSpawner.SpawnedObject().Get();
    _environmentItemManager = std::allocate_shared<EnvironmentItemManager>(Engine::RecyclingAllocator<EnvironmentItemManager>(),
                                                                           std::move(_obstacleSpawner));
    // The item may already be gone when frames passed since it was taken.
    if (item) item->OwnerManager = _environmentItemManager;
    // The record's position is relative to the section, so the section's grid offset is added.
    _environmentItemManager->MoveObjToPos(_spawnData.LocalPosition +
                                          General::LevelUtility::CalculateGridOffset(_gridOffset));
}

std::shared_ptr<EnvironmentItemManager> EnvironmentItemDataSpawner::SpawnElement() {
    if (_environmentItemManager) throw std::logic_error("An EnvironmentItemDataSpawner builds its element once");
    _obstacleSpawner.SpawnObj();
    MakeManager();
    _environmentItemManager->RotateObj(_spawnData.LocalRotation);
    if (ShouldScale()) _environmentItemManager->ScaleObj(_spawnData.LocalScale);
    if (_spawnData.VisualsCombined) _environmentItemManager->DestroyVisuals();
    return _environmentItemManager;
}

Engine::Task<std::shared_ptr<EnvironmentItemManager>> EnvironmentItemDataSpawner::SpawnElementAsync(
    const std::function<bool()>& forceFinishGetter) {
    if (_environmentItemManager) throw std::logic_error("An EnvironmentItemDataSpawner builds its element once");
    _obstacleSpawner.SpawnObj();
    // The manager does not exist yet during this wait; ObstacleManager still answers null.
    if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    MakeManager();
    if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    _environmentItemManager->RotateObj(_spawnData.LocalRotation);
    if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    if (ShouldScale()) {
        _environmentItemManager->ScaleObj(_spawnData.LocalScale);
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
    if (_spawnData.VisualsCombined) {
        _environmentItemManager->DestroyVisuals();
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
    co_return _environmentItemManager;
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
