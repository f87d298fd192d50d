/*
 * Takes one tile per grid cell, hands all of them to a shared manager and then does the rest of
 * the setup through that manager. The spawners are moved into the manager, so linking, moving and
 * dropping visuals have to come after it is made. The stored manager also marks the work as done,
 * and a later build call throws.
 */
#include "InGameLevelGeneration/InfiniteEnvironmentItemDataSpawner.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "General/LevelUtility.h"
#include "engine/task/RecyclingAllocator.h"
#include "InGameLevelGeneration/TimeSlicing.h"
#include "engine/task/Waits.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Only prepares one spawner per cell; no tile is taken until a spawn call. A grid amount of 3
// gives 3 spawners, and 0 gives max(0, 1) = 1.
InfiniteEnvironmentItemDataSpawner::InfiniteEnvironmentItemDataSpawner(
    const InfiniteEnvironmentItemSpawnData& spawnData, int gridAmount, int gridOffset)
    : _spawnData(spawnData), _gridOffset(gridOffset), _copyCount(std::max(gridAmount, 1)) {
    _spawners.reserve(static_cast<std::size_t>(_copyCount));
    for (int k = 0; k < _copyCount; ++k) _spawners.emplace_back(spawnData.TemplateReference);
}

std::shared_ptr<InfiniteEnvironmentItemManager> InfiniteEnvironmentItemDataSpawner::SpawnElement() {
    if (_manager) throw std::logic_error("An InfiniteEnvironmentItemDataSpawner builds its elements once");
    for (InfiniteEnvironmentItemSpawner& spawner : _spawners) spawner.SpawnObj();
    _manager = std::allocate_shared<InfiniteEnvironmentItemManager>(
        Engine::RecyclingAllocator<InfiniteEnvironmentItemManager>(), std::move(_spawners));
    // Linking needs the finished shared pointer, and the tiles are now reached through the manager
    // because the local list has been moved away.
    for (const InfiniteEnvironmentItemSpawner& spawner : _manager->ItemSpawners())
        if (InfiniteEnvironmentItem* copy = spawner.SpawnedObject().Get()) copy->OwnerManager = _manager;
    // The section's offset is added here and the cell's own offset in the manager. At section
    // offset 10, tile 2 gets LocalPosition plus the grid offsets of 10 and of 2.
    _manager->MoveObjToPos(_spawnData.LocalPosition + General::LevelUtility::CalculateGridOffset(_gridOffset));
    if (_spawnData.VisualsCombined) _manager->DestroyVisuals();
    return _manager;
}

Engine::Task<std::shared_ptr<InfiniteEnvironmentItemManager>> InfiniteEnvironmentItemDataSpawner::SpawnElementAsync(
    const std::function<bool()>& forceFinishGetter) {
    if (_manager) throw std::logic_error("An InfiniteEnvironmentItemDataSpawner builds its elements once");
    for (InfiniteEnvironmentItemSpawner& spawner : _spawners) {
        spawner.SpawnObj();
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
    _manager = std::allocate_shared<InfiniteEnvironmentItemManager>(
        Engine::RecyclingAllocator<InfiniteEnvironmentItemManager>(), std::move(_spawners));
    // Each pass has its own yield points: 3 cells give 3 for taking, 3 for linking and 3 for
    // moving, plus 3 when visuals are combined, so 9 or 12.
    for (const InfiniteEnvironmentItemSpawner& spawner : _manager->ItemSpawners()) {
        if (InfiniteEnvironmentItem* copy = spawner.SpawnedObject().Get()) copy->OwnerManager = _manager;
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
    co_await _manager->MoveObjToPosAsync(
        _spawnData.LocalPosition + General::LevelUtility::CalculateGridOffset(_gridOffset), forceFinishGetter);
    if (_spawnData.VisualsCombined) co_await _manager->DestroyVisualsAsync(forceFinishGetter);
    co_return _manager;
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
