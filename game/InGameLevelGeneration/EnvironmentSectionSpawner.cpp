/*
 * Builds one environment section and later gives its objects back through the managers it kept.
 * Each record goes through a short-lived data spawner that returns a shared manager, and those
 * stored managers are what teardown works from. The order is fixed in both build forms: scenery,
 * road, then baked visuals, which are placed only after they have been taken. The async forms keep
 * that order and add points between steps where the work can wait for the next frame. Teardown
 * walks the lists without clearing them; the next build does that.
 */
#include "InGameLevelGeneration/EnvironmentSectionSpawner.h"

#include "General/LevelUtility.h"
#include "InGameLevelGeneration/EnvironmentItemDataSpawner.h"
#include "InGameLevelGeneration/InfiniteEnvironmentItemDataSpawner.h"
#include "InGameLevelGeneration/TimeSlicing.h"
#include "engine/core/Transform.h"
#include "engine/task/Waits.h"

namespace TulverminkRemaster::InGameLevelGeneration {

EnvironmentSectionSpawner::EnvironmentSectionSpawner(const EnvironmentSectionData* sectionData, int gridOffset)
    : SectionSpawner(sectionData), _gridOffset(gridOffset) {}

void EnvironmentSectionSpawner::InstantiateSection() {
    const EnvironmentSectionData& data = *_sectionData;
    _infiniteEnvironmentItemManagers.clear();
    // Reserves for every record, an upper bound: records skipped below leave spare capacity, and
    // the list does not reallocate while it fills.
    _infiniteEnvironmentItemManagers.reserve(data.InfiniteItems().size());
    for (const InfiniteEnvironmentItemSpawnData& record : data.InfiniteItems()) {
        if (!record.ShouldBeSpawned()) continue;
        InfiniteEnvironmentItemDataSpawner spawner(record, data.GridAmount(), _gridOffset);
        _infiniteEnvironmentItemManagers.push_back(spawner.SpawnElement());
    }
    _environmentManagers.clear();
    _environmentManagers.reserve(data.EnvironmentItems().size());
    for (const EnvironmentItemSpawnData& record : data.EnvironmentItems()) {
        if (!record.ShouldBeSpawned()) continue;
        EnvironmentItemDataSpawner spawner(record, _gridOffset);
        _environmentManagers.push_back(spawner.SpawnElement());
    }
    SpawnRoad();
    // The placing step dereferences the optional spawner, so it may run only after the taking step
    // has returned true.
    if (TakeBakedVisuals()) PlaceBakedVisuals();
}

// The getter is held by reference across waits, so it and this object must outlive the task. While
// the task is suspended, the manager lists hold just the elements finished so far.
Engine::Task<void> EnvironmentSectionSpawner::InstantiateSectionAsync(const ForceFinishGetter& forceFinishGetter) {
    const EnvironmentSectionData& data = *_sectionData;
    _infiniteEnvironmentItemManagers.clear();
    _infiniteEnvironmentItemManagers.reserve(data.InfiniteItems().size());
    for (const InfiniteEnvironmentItemSpawnData& record : data.InfiniteItems()) {
        // A record that is not spawned costs no frame.
        if (!record.ShouldBeSpawned()) continue;
        InfiniteEnvironmentItemDataSpawner spawner(record, data.GridAmount(), _gridOffset);
        // The local data spawner lives in the coroutine's frame, so it stays alive until its own
        // task has finished.
        _infiniteEnvironmentItemManagers.push_back(co_await spawner.SpawnElementAsync(forceFinishGetter));
    }
    _environmentManagers.clear();
    _environmentManagers.reserve(data.EnvironmentItems().size());
    for (const EnvironmentItemSpawnData& record : data.EnvironmentItems()) {
        if (!record.ShouldBeSpawned()) continue;
        EnvironmentItemDataSpawner spawner(record, _gridOffset);
        _environmentManagers.push_back(co_await spawner.SpawnElementAsync(forceFinishGetter));
    }
    SpawnRoad();
    // An empty list means that the road was not laid, and then no frame is spent on it.
    if (!_roadManagers.empty() && ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    if (TakeBakedVisuals()) {
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
        PlaceBakedVisuals();
    }
}

// Each lane is treated as a repeating item of its own. With a lane width of 2, a grid amount of 4
// and an offset of 10, the lanes stand at x = -2, 0 and 2, each with 4 tiles on cells 10 to 13, 12
// tiles in all.
void EnvironmentSectionSpawner::SpawnRoad() {
    const EnvironmentSectionData& data = *_sectionData;
    _roadManagers.clear();
    // The list is cleared before this return, so an empty list afterwards reliably means no road
    // objects.
    if (!data.ShouldRoadObjectSpawn()) return;
    const float w = General::LevelUtility::LaneWidth();
    // These records may be locals because each data spawner stores its own copy.
    InfiniteEnvironmentItemSpawnData lanes[3];
    const float x[3] = {-w, 0, w};
    for (int i = 0; i < 3; ++i) {
        lanes[i].ID = 0;
        lanes[i].TemplateReference = data.Road();
        lanes[i].VisualsCombined = data.RoadVisualsCombined();
        lanes[i].LocalPosition = {x[i], 0, 0};
    }
    InfiniteEnvironmentItemDataSpawner left(lanes[0], data.GridAmount(), _gridOffset);
    InfiniteEnvironmentItemDataSpawner centre(lanes[1], data.GridAmount(), _gridOffset);
    InfiniteEnvironmentItemDataSpawner right(lanes[2], data.GridAmount(), _gridOffset);
    _roadManagers.reserve(3);
    _roadManagers.push_back(left.SpawnElement());
    _roadManagers.push_back(centre.SpawnElement());
    _roadManagers.push_back(right.SpawnElement());
}

void EnvironmentSectionSpawner::DestroySection() {
    for (const auto& manager : _infiniteEnvironmentItemManagers) manager->DestroyObjects();
    for (const auto& manager : _environmentManagers) manager->DestroyObjects();
    for (const auto& manager : _roadManagers) manager->DestroyObjects();
    if (_optimizedEnvironmentSectionVisuals) _optimizedEnvironmentSectionVisuals->DestroyObj();
}

// Repeating items and lanes can wait between copies inside their managers, while a single item is
// returned whole before its wait. The loops hold iterators across waits, so the lists must not
// change while the task runs.
Engine::Task<void> EnvironmentSectionSpawner::DestroySectionAsync(const ForceFinishGetter& forceFinishGetter) {
    for (const auto& manager : _infiniteEnvironmentItemManagers)
        co_await manager->DestroyObjectsAsync(forceFinishGetter);
    for (const auto& manager : _environmentManagers) {
        manager->DestroyObjects();
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
    for (const auto& manager : _roadManagers) co_await manager->DestroyObjectsAsync(forceFinishGetter);
    if (_optimizedEnvironmentSectionVisuals) {
        _optimizedEnvironmentSectionVisuals->DestroyObj();
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
}

bool EnvironmentSectionSpawner::TakeBakedVisuals() {
    const Engine::Template* visuals = _sectionData->BakedSectionVisualsTemplate();
    // Without a baked template the optional stays as it was, and the callers skip both the placing
    // and its wait.
    if (!visuals) return false;
    _optimizedEnvironmentSectionVisuals.emplace(visuals);
    _optimizedEnvironmentSectionVisuals->SpawnObj();
    return true;
}

void EnvironmentSectionSpawner::PlaceBakedVisuals() {
    if (auto* visuals = _optimizedEnvironmentSectionVisuals->SpawnedObject().Get())
        visuals->transform()->SetPosition(General::LevelUtility::CalculateGridOffset(_gridOffset));
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
