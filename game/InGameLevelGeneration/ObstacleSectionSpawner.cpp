/*
 * Turns one section record into pooled objects on the track and later gives them back. The build
 * fills two manager lists, obstacles before coin rows, and takes the baked visuals last; teardown
 * walks them in the same order. The pick-up, gem and spin methods only read these lists, so they
 * find nothing before a build. The time-sliced forms take the same steps as the plain ones but may
 * suspend between them, so a list read between frames can be partly filled.
 */
#include "InGameLevelGeneration/ObstacleSectionSpawner.h"

#include "Gameplay/Character/CharacterSettings.h"
#include "General/LevelUtility.h"
#include "GlobalData.h"
#include "InGameLevelGeneration/ObstacleDataSpawner.h"
#include "InGameLevelGeneration/PowerUp.h"
#include "InGameLevelGeneration/TimeSlicing.h"
#include "engine/core/Transform.h"
#include "engine/task/Waits.h"

namespace TulverminkRemaster::InGameLevelGeneration {

namespace {

// The cast of a null obstacle gives null, so a manager that holds no obstacle does not count as a
// pick-up.
bool IsPowerUpManager(const ObstacleManager& manager) {
    return dynamic_cast<const PowerUp*>(manager.Obstacle()) != nullptr;
}

// Looks for a counter-example: a row holding a gem, an empty spawner and a gem passes, while the
// first coin of another type ends the loop with false.
bool IsGemRow(const MoneyManager& manager) {
    for (const MoneySpawner& spawner : manager.LevelGenMoneys())
        if (const Money* coin = spawner.SpawnedObject().Get(); coin && coin->MoneyType() != BuyType::Gem) return false;
    return true;
}

}  // namespace

ObstacleSectionSpawner::ObstacleSectionSpawner(const ObstacleSectionData* sectionData, int gridOffset)
    : SectionSpawner(sectionData), _gridOffset(gridOffset) {}

// Clearing the lists drops the old managers without calling DestroyObjects on them, so
// DestroySection has to come before any second build.
void ObstacleSectionSpawner::InstantiateSection() {
    const ObstacleSectionData& data = *_sectionData;
    _obstacleManagers.clear();
    _obstacleManagers.reserve(data.Obstacles().size() + data.TutorialObstacles().size());
    // One pass over both lists fixes the indices: with 3 obstacles and 2 tutorial obstacles, the
    // tutorial managers sit at 3 and 4.
    for (const auto* list : {&data.Obstacles(), &data.TutorialObstacles()})
        for (const ObstacleSpawnData& record : *list) {
            ObstacleDataSpawner spawner(record, _gridOffset);
            _obstacleManagers.push_back(spawner.SpawnElement());
        }
    _moneyManagers.clear();
    _moneyManagers.reserve(data.Moneys().size());
    for (const MoneySpawnData& record : data.Moneys())
        _moneyManagers.push_back(CreateMoneySpawner(record).SpawnElement());
    if (TakeBakedVisuals()) PlaceBakedVisuals();
}

// The coroutine uses this object and its section data again after each suspension, so both must
// stay alive until the task ends, as the getter must.
Engine::Task<void> ObstacleSectionSpawner::InstantiateSectionAsync(const ForceFinishGetter& forceFinishGetter) {
    const ObstacleSectionData& data = *_sectionData;
    _obstacleManagers.clear();
    _obstacleManagers.reserve(data.Obstacles().size() + data.TutorialObstacles().size());
    for (const ObstacleSpawnData& record : data.Obstacles()) {
        ObstacleDataSpawner spawner(record, _gridOffset);
        // A manager joins the list once its own spawn has finished, so an element still being
        // spawned is not in it yet.
        _obstacleManagers.push_back(co_await spawner.SpawnElementAsync(forceFinishGetter));
    }
    for (const ObstacleSpawnData& record : data.TutorialObstacles()) {
        ObstacleDataSpawner spawner(record, _gridOffset);
        _obstacleManagers.push_back(co_await spawner.SpawnElementAsync(forceFinishGetter));
    }
    _moneyManagers.clear();
    _moneyManagers.reserve(data.Moneys().size());
    for (const MoneySpawnData& record : data.Moneys()) {
        MoneyDataSpawner spawner = CreateMoneySpawner(record);
        _moneyManagers.push_back(co_await spawner.SpawnElementAsync(forceFinishGetter));
    }
    if (TakeBakedVisuals()) {
        // Taking and placing can fall in different frames here, so the visuals may be out of the
        // pool for a frame before they reach the origin.
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
        PlaceBakedVisuals();
    }
}

// Neither list is emptied, so the accessors still hand out the managers after the teardown.
void ObstacleSectionSpawner::DestroySection() {
    for (const auto& manager : _obstacleManagers) manager->DestroyObjects();
    for (const auto& manager : _moneyManagers) manager->DestroyObjects();
    if (_optimizedEnvironmentSectionVisuals) _optimizedEnvironmentSectionVisuals->DestroyObj();
}

Engine::Task<void> ObstacleSectionSpawner::DestroySectionAsync(const ForceFinishGetter& forceFinishGetter) {
    for (const auto& manager : _obstacleManagers) {
        manager->DestroyObjects();
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
    for (const auto& manager : _moneyManagers) co_await manager->DestroyObjectsAsync(forceFinishGetter);
    if (_optimizedEnvironmentSectionVisuals) {
        _optimizedEnvironmentSectionVisuals->DestroyObj();
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
}

// The entries share ownership with the section's own list, so a manager lives on while the caller
// still holds it.
std::vector<std::shared_ptr<ObstacleManager>> ObstacleSectionSpawner::PowerUps() const {
    std::vector<std::shared_ptr<ObstacleManager>> list;
    CollectPowerUps(list);
    return list;
}

std::vector<std::shared_ptr<MoneyManager>> ObstacleSectionSpawner::Gems() const {
    std::vector<std::shared_ptr<MoneyManager>> list;
    CollectGems(list);
    return list;
}

void ObstacleSectionSpawner::CollectPowerUps(std::vector<std::shared_ptr<ObstacleManager>>& into) const {
    // clear keeps the capacity, so a list that is reused allocates again only when it has to grow
    // beyond its earlier size.
    into.clear();
    for (const auto& manager : _obstacleManagers)
        if (IsPowerUpManager(*manager)) into.push_back(manager);
}

void ObstacleSectionSpawner::CollectGems(std::vector<std::shared_ptr<MoneyManager>>& into) const {
    into.clear();
    for (const auto& manager : _moneyManagers)
        if (IsGemRow(*manager)) into.push_back(manager);
}

void ObstacleSectionSpawner::RotateMoneyManagers() {
    const GlobalData& data = *GlobalData::Instance();
    for (const auto& manager : _moneyManagers)
        manager->RotateMoney(data.MoneyRotationDelay(), data.MoneyRotationDuration());
}

MoneyDataSpawner ObstacleSectionSpawner::CreateMoneySpawner(const MoneySpawnData& record) const {
    const GlobalData& data = *GlobalData::Instance();
    const std::string& name = _sectionData->SourcePath();
    if (!record.IsPolynomial) return MoneyDataSpawner(record, _gridOffset, data.MoneyLineerEvenSpace(), name);
    // The arc is the character's own jump at the speed it is expected to have on reaching the section.
    const auto& character = *Gameplay::Character::CharacterSettings::Instance();
    // The speed is asked for at the section's origin and not at the record's LocalPosition, so
    // moving an arc within its section does not change this input.
    const float gameSpeed = General::LevelUtility::CalculateCharacterVelocityOnPos(
        General::LevelUtility::CalculateGridOffset(_gridOffset).z);
    return MoneyDataSpawner(record, _gridOffset, gameSpeed, character.JumpStartVelocity(), character.Gravity(),
                            data.MoneyPolynomialEvenSpace(), name);
}

// A true result means the optional is filled, which PlaceBakedVisuals relies on.
bool ObstacleSectionSpawner::TakeBakedVisuals() {
    const Engine::Template* visuals = _sectionData->BakedSectionVisualsTemplate();
    if (!visuals) return false;
    _optimizedEnvironmentSectionVisuals.emplace(visuals);
    _optimizedEnvironmentSectionVisuals->SpawnObj();
    return true;
}

// Call this only after TakeBakedVisuals returned true, since the optional is dereferenced without
// a check. The object itself is looked up again, and if there is none the placing is skipped.
void ObstacleSectionSpawner::PlaceBakedVisuals() {
    if (auto* visuals = _optimizedEnvironmentSectionVisuals->SpawnedObject().Get())
        visuals->transform()->SetPosition(General::LevelUtility::CalculateGridOffset(_gridOffset));
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
