#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "General/SectionSpawner.h"
#include "InGameLevelGeneration/MoneyDataSpawner.h"
#include "InGameLevelGeneration/MoneyManager.h"
#include "InGameLevelGeneration/ObstacleManager.h"
#include "InGameLevelGeneration/ObstacleSectionData.h"
#include "InGameLevelGeneration/OptimizedEnvironmentSectionSpawner.h"
#include "engine/task/RecyclingAllocator.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Lays one obstacle section out on the track with its first cell at `gridOffset`, and tears it
// down again: built once, torn down once. The build takes every element from the pools (a
// template without a pool throws Services::MissingPoolError); the lists keep one manager per
// record, in record order, as the elements are placed.
//
// The time-sliced forms do one element step per frame and, after each step, ask the force-finish
// getter; while it answers true they go on in the same frame. The getter must outlive the task.
class ObstacleSectionSpawner : public General::SectionSpawner<ObstacleSectionData> {
public:
    using ForceFinishGetter = std::function<bool()>;
    // Made for every section laid, so their memory is recycled.
    using ObstacleManagerList =
        std::vector<std::shared_ptr<ObstacleManager>, Engine::RecyclingAllocator<std::shared_ptr<ObstacleManager>>>;
    using MoneyManagerList =
        std::vector<std::shared_ptr<MoneyManager>, Engine::RecyclingAllocator<std::shared_ptr<MoneyManager>>>;

    ObstacleSectionSpawner(const ObstacleSectionData* sectionData, int gridOffset);

    // Obstacles and then tutorial obstacles, coin rows, then the baked visuals at the origin.
    void InstantiateSection() override;
    Engine::Task<void> InstantiateSectionAsync(const ForceFinishGetter& forceFinishGetter);
    // Returns every element still out: obstacles, coin rows, then the baked visuals. Elements
    // already returned (surplus pick-ups and gem rows, collected coins) are passed over.
    void DestroySection() override;
    Engine::Task<void> DestroySectionAsync(const ForceFinishGetter& forceFinishGetter);

    // A new list of the obstacle managers whose obstacle is a power pick-up, in list order.
    std::vector<std::shared_ptr<ObstacleManager>> PowerUps() const;
    // A new list of the coin rows whose coins are all gems, in list order. A row without coins
    // counts; coins already collected are not looked at.
    std::vector<std::shared_ptr<MoneyManager>> Gems() const;
    // The same into a list the caller keeps, so that streaming allocates nothing once warm.
    void CollectPowerUps(std::vector<std::shared_ptr<ObstacleManager>>& into) const;
    void CollectGems(std::vector<std::shared_ptr<MoneyManager>>& into) const;

    // Starts every coin row spinning with the delay and duration of GlobalData.
    void RotateMoneyManagers();

    // The coin-row spawner of one record: an arc laid out for the character's expected speed at the
    // section's origin and its own jump, or a straight row.
    MoneyDataSpawner CreateMoneySpawner(const MoneySpawnData& record) const;

    int GridOffset() const { return _gridOffset; }
    const ObstacleManagerList& ObstacleManagers() const { return _obstacleManagers; }
    const MoneyManagerList& MoneyManagers() const { return _moneyManagers; }
    // The spawner of the baked visuals; null before the build and for a section without them.
    const OptimizedEnvironmentSectionSpawner* OptimizedEnvironmentSectionVisuals() const {
        return _optimizedEnvironmentSectionVisuals ? &*_optimizedEnvironmentSectionVisuals : nullptr;
    }

private:
    // Takes the baked visuals from their pool; placing them is a separate step.
    bool TakeBakedVisuals();
    void PlaceBakedVisuals();

    int _gridOffset;
    ObstacleManagerList _obstacleManagers;
    MoneyManagerList _moneyManagers;
    std::optional<OptimizedEnvironmentSectionSpawner> _optimizedEnvironmentSectionVisuals;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
