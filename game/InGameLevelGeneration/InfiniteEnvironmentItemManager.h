#pragma once
#include <functional>
#include <vector>

#include "General/ObjectManager.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItem.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItemSpawner.h"
#include "engine/task/RecyclingAllocator.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Owns the copies of one repeating scenery item, one per grid cell of its section: copy k on the
// spawner at index k stands k cells further along the run than copy 0.
class InfiniteEnvironmentItemManager : public General::ObjectManager<InfiniteEnvironmentItem> {
public:
    using Spawners = std::vector<InfiniteEnvironmentItemSpawner, Engine::RecyclingAllocator<InfiniteEnvironmentItemSpawner>>;

    explicit InfiniteEnvironmentItemManager(Spawners environmentItemSpawner);

    // The copies in cell order; a copy back in its pool is an empty entry.
    std::vector<Engine::Ref<InfiniteEnvironmentItem>> SpawnedObjects() const override;
    // Copy k to pos + CalculateGridOffset(k).
    void MoveObjToPos(Engine::Vector3 pos) override;
    bool IsObjectsDestroyed() const override { return _areObjectsDestroyed; }
    // Returns every copy still out, in cell order; later calls return nothing more.
    void DestroyObjects() override;
    void DestroyVisuals();

    // The time-sliced forms, with a yield point after each copy. The getter is asked at each yield
    // point and must outlive the task.
    Engine::Task<void> MoveObjToPosAsync(Engine::Vector3 deltaVector, const std::function<bool()>& forceFinishGetter);
    Engine::Task<void> DestroyVisualsAsync(const std::function<bool()>& forceFinishGetter);
    Engine::Task<void> DestroyObjectsAsync(const std::function<bool()>& forceFinishGetter);

    const Spawners& ItemSpawners() const { return _environmentItemSpawner; }

private:
    Spawners _environmentItemSpawner;
    bool _areObjectsDestroyed = false;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
