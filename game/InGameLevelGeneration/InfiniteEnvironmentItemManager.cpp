/*
 * Applies each operation to a whole row of tiles by walking the spawners in index order, where the
 * index is the tile's cell. Tiles are looked up through their spawner at each use, so an empty
 * spawner is skipped without shifting the cells of the others. The async forms keep the same order
 * and may pause after each index, even one that holds no tile.
 */
#include "InGameLevelGeneration/InfiniteEnvironmentItemManager.h"

#include <utility>

#include "General/LevelUtility.h"
#include "InGameLevelGeneration/TimeSlicing.h"
#include "engine/task/Waits.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Takes the list by value and moves it in, so the manager becomes the holder of the tiles and the
// caller's list is given up.
InfiniteEnvironmentItemManager::InfiniteEnvironmentItemManager(Spawners environmentItemSpawner)
    : _environmentItemSpawner(std::move(environmentItemSpawner)) {}

std::vector<Engine::Ref<InfiniteEnvironmentItem>> InfiniteEnvironmentItemManager::SpawnedObjects() const {
    std::vector<Engine::Ref<InfiniteEnvironmentItem>> copies;
    copies.reserve(_environmentItemSpawner.size());
    // Empty references are kept, so entry k still belongs to cell k and the size equals the number
    // of cells.
    for (const InfiniteEnvironmentItemSpawner& spawner : _environmentItemSpawner)
        copies.push_back(spawner.SpawnedObject());
    return copies;
}

// Each target is computed from pos and the index, not from the tile before, so a missing tile
// leaves a gap of one cell and the later ones keep their places.
void InfiniteEnvironmentItemManager::MoveObjToPos(Engine::Vector3 pos) {
    for (std::size_t k = 0; k < _environmentItemSpawner.size(); ++k)
        if (InfiniteEnvironmentItem* copy = _environmentItemSpawner[k].SpawnedObject().Get())
            copy->MoveObjectToPos(pos + General::LevelUtility::CalculateGridOffset(static_cast<int>(k)));
}

void InfiniteEnvironmentItemManager::DestroyObjects() {
    for (InfiniteEnvironmentItemSpawner& spawner : _environmentItemSpawner) spawner.DestroyObj();
    _areObjectsDestroyed = true;
}

void InfiniteEnvironmentItemManager::DestroyVisuals() {
    for (InfiniteEnvironmentItemSpawner& spawner : _environmentItemSpawner)
        if (InfiniteEnvironmentItem* copy = spawner.SpawnedObject().Get()) copy->DestroyVisuals();
}

// Despite its name, deltaVector is the same base position as in the immediate form, not a shift
// from where the tiles stand now. The tile is fetched again after each wait, so one returned in
// the meantime is skipped.
Engine::Task<void> InfiniteEnvironmentItemManager::MoveObjToPosAsync(Engine::Vector3 deltaVector,
                                                                     const std::function<bool()>& forceFinishGetter) {
    for (std::size_t k = 0; k < _environmentItemSpawner.size(); ++k) {
        if (InfiniteEnvironmentItem* copy = _environmentItemSpawner[k].SpawnedObject().Get())
            copy->MoveObjectToPos(deltaVector + General::LevelUtility::CalculateGridOffset(static_cast<int>(k)));
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
}

Engine::Task<void> InfiniteEnvironmentItemManager::DestroyVisualsAsync(const std::function<bool()>& forceFinishGetter) {
    for (InfiniteEnvironmentItemSpawner& spawner : _environmentItemSpawner) {
        if (InfiniteEnvironmentItem* copy = spawner.SpawnedObject().Get()) copy->DestroyVisuals();
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
}

Engine::Task<void> InfiniteEnvironmentItemManager::DestroyObjectsAsync(const std::function<bool()>& forceFinishGetter) {
    for (InfiniteEnvironmentItemSpawner& spawner : _environmentItemSpawner) {
        spawner.DestroyObj();
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
    // Set only after the last wait, so IsObjectsDestroyed does not turn true while this task is
    // still part-way through the row.
    _areObjectsDestroyed = true;
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
