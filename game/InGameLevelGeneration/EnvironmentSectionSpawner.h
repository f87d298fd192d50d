#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "General/SectionSpawner.h"
#include "InGameLevelGeneration/EnvironmentItemManager.h"
#include "InGameLevelGeneration/EnvironmentSectionData.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItemManager.h"
#include "InGameLevelGeneration/OptimizedEnvironmentSectionSpawner.h"
#include "engine/task/RecyclingAllocator.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Lays one environment section out on the track with its first cell at `gridOffset`, and tears it
// down again: built once, torn down once. Scenery whose visuals are baked into the section's
// visuals and whose template is not forced is never spawned at all. The time-sliced forms follow
// the same yield rule as ObstacleSectionSpawner.
class EnvironmentSectionSpawner : public General::SectionSpawner<EnvironmentSectionData> {
public:
    using ForceFinishGetter = std::function<bool()>;
    // Made for every section laid, so their memory is recycled.
    using InfiniteManagerList = std::vector<std::shared_ptr<InfiniteEnvironmentItemManager>,
                                            Engine::RecyclingAllocator<std::shared_ptr<InfiniteEnvironmentItemManager>>>;
    using EnvironmentManagerList = std::vector<std::shared_ptr<EnvironmentItemManager>,
                                               Engine::RecyclingAllocator<std::shared_ptr<EnvironmentItemManager>>>;

    EnvironmentSectionSpawner(const EnvironmentSectionData* sectionData, int gridOffset);

    // Repeating items, single items, the road, then the baked visuals at the origin.
    void InstantiateSection() override;
    // The same; the road is laid as one step.
    Engine::Task<void> InstantiateSectionAsync(const ForceFinishGetter& forceFinishGetter);
    void DestroySection() override;
    Engine::Task<void> DestroySectionAsync(const ForceFinishGetter& forceFinishGetter);

    // The road's three lanes at -LaneWidth, 0 and +LaneWidth, one tile per cell, managers in the
    // order left, centre, right; nothing when the road exists only in the baked visuals.
    void SpawnRoad();

    int GridOffset() const { return _gridOffset; }
    const InfiniteManagerList& InfiniteEnvironmentItemManagers() const { return _infiniteEnvironmentItemManagers; }
    const EnvironmentManagerList& EnvironmentManagers() const { return _environmentManagers; }
    const InfiniteManagerList& RoadManagers() const { return _roadManagers; }
    const OptimizedEnvironmentSectionSpawner* OptimizedEnvironmentSectionVisuals() const {
        return _optimizedEnvironmentSectionVisuals ? &*_optimizedEnvironmentSectionVisuals : nullptr;
    }

private:
    bool TakeBakedVisuals();
    void PlaceBakedVisuals();

    int _gridOffset;
    InfiniteManagerList _infiniteEnvironmentItemManagers;
    EnvironmentManagerList _environmentManagers;
    InfiniteManagerList _roadManagers;
    std::optional<OptimizedEnvironmentSectionSpawner> _optimizedEnvironmentSectionVisuals;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
