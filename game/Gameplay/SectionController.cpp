/*
 * Lays sections ahead of the character and returns those behind it to their pools. StartSystem
 * builds the first stretch at once; after that each grid step is queued, and Update starts one
 * routine at a time that tears down passed sections and then refills. Obstacle sections lead, and
 * environment sections fill up to their frontier. A frontier moves only when a section is
 * recorded; until then the section sits in a _building member, from which a failed or stopped step
 * can still be undone. Update also refreshes the force flags that the running routine reads
 * through a getter.
 */
#include "Gameplay/SectionController.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "Gameplay/SectionControllerSettings.h"
#include "GlobalData.h"
#include "InGameLevelGeneration/EnvironmentSectionData.h"
#include "InGameLevelGeneration/ObstacleSectionData.h"
#include "engine/task/RecyclingAllocator.h"
#include "Utilities/ExtensionMethods.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/task/Routines.h"

namespace TulverminkRemaster::Gameplay {

using InGameLevelGeneration::MoneyManager;
using InGameLevelGeneration::ObstacleManager;
using Utilities::ExtensionMethods;

namespace {

// Room for every live section and queued step of a run, so that streaming does not allocate once
// it is under way.
constexpr std::size_t kReservedSections = 64;
constexpr std::size_t kReservedSteps = 64;

const std::vector<const InGameLevelGeneration::ObstacleSectionData*> kNoObstacleSections;
const std::vector<const InGameLevelGeneration::EnvironmentSectionData*> kNoEnvironmentSections;

// Keeps one entry, chosen at random, when the chance beats the draw (strictly), and returns all
// the others to their pools in list order.
template <class TManager>
void KeepOneByChance(std::vector<std::shared_ptr<TManager>>& list, float chance, float draw) {
    // A chance of 0.3 keeps one entry on a draw of 0.2 and none on a draw of 0.3, so a chance of 0
    // keeps nothing even on a draw of 0.
    if (chance > draw && !list.empty()) {
        const auto& kept = ExtensionMethods::GetRandom(list);
        // GetRandom returns a reference into the list, so its distance from the first element is
        // the index. Erasing the entry only takes it out of this list, which spares it from the
        // loop below.
        list.erase(list.begin() + (&kept - list.data()));
    }
    for (const auto& manager : list) manager->DestroyObjects();
    list.clear();
}

// One section spawner per section laid: its memory is recycled.
template <class T, class... A>
std::shared_ptr<T> MakeRecycled(A&&... args) {
    return std::allocate_shared<T>(Engine::RecyclingAllocator<T>(), std::forward<A>(args)...);
}

// Erases from the highest index down, so the lower ones stay valid. For 0 and 2, record 2 goes
// first; the other way round, erasing 0 would shift it to index 1. The indices must be in
// ascending order.
template <class TRecord>
void RemoveAt(std::vector<TRecord>& records, const std::vector<std::size_t>& ascending) {
    for (auto it = ascending.rbegin(); it != ascending.rend(); ++it)
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(*it));
}

}  // namespace

// The getter is a member because the coroutines take it by reference and use it across
// suspensions, when a temporary would be gone.
SectionController::SectionController() : _forceFinishGetter([this] { return ShouldForceSpawn(); }) {
    _obstacleSectionSpawners.reserve(kReservedSections);
    _environmentSectionSpawners.reserve(kReservedSections);
    // Resized, not reserved: the queue is a ring that indexes over the whole vector, and
    // _queueCount tells how many slots are in use.
    _charGridProcessQueue.resize(kReservedSteps);
    _torndown.reserve(kReservedSections);
}

void SectionController::Initialize() {
    PausableGameSystemSingleton::Initialize();
    _currentObstacleIndex = 0;
    _currentEnvironmentIndex = 0;
    _targetIndex = SectionControllerSettings::Instance()->TargetIndex();
    // A second Initialize must not subscribe again, or each grid step would be queued twice. If no
    // step source is set yet, a later call can still subscribe.
    if (!_isSubscribed && _gridStepSource) {
        // Bound to this component: the handler goes with it.
        _gridStepSource->CharacterStepIntoNewGrid().Subscribe(
            *this, [this](int gridIndex) { OnCharacterStepIntoNewGrid(gridIndex); });
        _isSubscribed = true;
    }
}

void SectionController::StartSystem() {
    GameSystem::StartSystem();
    _tutorialSectionsLaid = false;
    // Without a progress source the tutorial counts as completed.
    const bool tutorialCompleted = !_tutorialProgress || _tutorialProgress->IsTutorialCompleted();
    if (!tutorialCompleted && _sectionLists) {
        if (const auto* tutorial = _sectionLists->TutorialObstacleSectionDatas()) {
            for (const ObstacleSectionData* section : *tutorial) {
                // Passing true skips the thinning of power-ups, so a tutorial section keeps all of
                // them. Its gems are still thinned by chance.
                SpawnObstacleSection(section, true);
                _tutorialSectionsLaid = true;
            }
        }
    }
    // Laid at the current frontier: at index 0 without tutorial sections, otherwise right behind
    // the last of them.
    if (const ObstacleSectionData* emptyStart = SectionControllerSettings::Instance()->EmptyObstacleStart())
        SpawnObstacleSection(emptyStart, false);
    else
        Engine::Debug::LogError(
            "SectionControllerSettings names no EmptyObstacleStart section: the run starts without it");
    // The synchronous variant, so the opening stretch stands by the time StartSystem returns.
    TrySpawnNewSections();
}

void SectionController::Update() {
    if (const SectionControllerSettings* settings = SectionControllerSettings::TryInstance()) {
        // Counts the cells laid ahead of the character. With the frontier at 40, the character at
        // 33 and a minimum of 8, 7 is below 8 and the flag is set. Without settings the flags keep
        // their last value.
        _shouldForceSpawnObstacle = (_currentObstacleIndex - _characterGridIndex) < settings->MinForceToSpawn();
        _shouldForceSpawnEnvironment =
            (_currentEnvironmentIndex - _characterGridIndex) < settings->MinForceToSpawnEnvironment();
    }
    if (_shouldForceSpawnObstacle) Engine::Debug::Log("Force Spawn");
    if (_shouldForceSpawnEnvironment) Engine::Debug::Log("Force Spawn Environment");
    // A step whose routine was stopped from outside (its object was switched off) never got to
    // clear its flag; without this no later step would start.
    if (_isProgressing && !_progressRoutine.IsRunning()) {
        // A stopped routine never reaches its own catch blocks, so the section it was building is
        // returned here.
        ReturnUnrecordedSections();
        _isProgressing = false;
    }
    // Comes after the flags are refreshed, so a routine started now reads this frame's values.
    StartNextQueuedStep();
}

void SectionController::OnCharacterStepIntoNewGrid(int gridIndex) {
    // Stored at once, even while older steps still wait in the queue, so the force test works with
    // the character's latest cell.
    _characterGridIndex = gridIndex;
    if (_queueCount == _charGridProcessQueue.size()) {
        // Full: lay the queue out from the start of a storage twice the size.
        std::vector<int> grown(std::max<std::size_t>(kReservedSteps, _charGridProcessQueue.size() * 2));
        // Unrolls the ring in queue order. With 64 slots and the head at 60, entry 4 comes from
        // slot 0. The new storage then starts at slot 0 and the new step goes into slot 64.
        for (std::size_t i = 0; i < _queueCount; ++i)
            grown[i] = _charGridProcessQueue[(_queueHead + i) % _charGridProcessQueue.size()];
        _charGridProcessQueue = std::move(grown);
        _queueHead = 0;
    }
    _charGridProcessQueue[(_queueHead + _queueCount) % _charGridProcessQueue.size()] = gridIndex;
    ++_queueCount;
}

void SectionController::StartNextQueuedStep() {
    if (_isProgressing || _queueCount == 0) return;
    const int gridIndex = _charGridProcessQueue[_queueHead];
    // The step leaves the queue before its routine starts, so a step that fails is not tried
    // again.
    _queueHead = (_queueHead + 1) % _charGridProcessQueue.size();
    --_queueCount;
    _progressRoutine = Engine::Routines::Start(*this, &SectionController::RunProgressAsync, this, gridIndex);
}

// Searches from the newest record back. Only live sections are seen, so the result is 0 when no
// gateway was laid and also once the last one has been torn down.
int SectionController::LastSpawnedGatewayIndex() const {
    for (auto it = _obstacleSectionSpawners.rbegin(); it != _obstacleSectionSpawners.rend(); ++it)
        if (it->IsGateway) return it->EndGridIndex;
    return 0;
}

// Adds up the length of all recorded sections, including the part the character has already
// passed. A section still being built does not count.
int SectionController::LiveObstacleLength() const {
    int length = 0;
    for (const SpawnedObstacleSectionData& record : _obstacleSectionSpawners) length += record.GridAmount;
    return length;
}

const std::vector<const InGameLevelGeneration::ObstacleSectionData*>& SectionController::ObstacleLists() const {
    return _sectionLists ? _sectionLists->ObstacleSectionDatas() : kNoObstacleSections;
}

const std::vector<const InGameLevelGeneration::EnvironmentSectionData*>& SectionController::EnvironmentLists() const {
    return _sectionLists ? _sectionLists->EnvironmentSectionDatas() : kNoEnvironmentSections;
}

// Tested once per refill, not per section. With a threshold of 30 and a target of 50, nothing
// happens at a length of 31; at 30 the refill starts and goes on towards 50.
bool SectionController::ShouldRefill() const {
    return LiveObstacleLength() <= SectionControllerSettings::Instance()->WaitForDrop();
}

const InGameLevelGeneration::ObstacleSectionData* SectionController::PickObstacleSection() {
    const int length = LiveObstacleLength();
    if (length >= _targetIndex) return nullptr;
    // Only sections that fit the gap qualify, so the target is never exceeded: with a target of 50
    // and a live length of 42, sections of up to 8 cells remain. Null tells the caller to stop,
    // either at the target or when nothing fits.
    const int gap = _targetIndex - length;
    _obstacleCandidates.clear();
    for (const ObstacleSectionData* section : ObstacleLists())
        if (section->GridAmount() <= gap) _obstacleCandidates.push_back(section);
    // Keeps gateways apart. If the last one ended at 20 and the interval is 15, gateways are
    // dropped from the candidates while the frontier is below 35.
    if (_currentObstacleIndex <
        LastSpawnedGatewayIndex() + SectionControllerSettings::Instance()->GatewayIndexMinInterval())
        std::erase_if(_obstacleCandidates,
                      [](const ObstacleSectionData* section) { return section->IsGatewaySection(); });
    if (_obstacleCandidates.empty()) return nullptr;
    return ExtensionMethods::GetRandom(_obstacleCandidates);
}

const InGameLevelGeneration::EnvironmentSectionData* SectionController::PickEnvironmentSection() {
    // The environment never runs past the obstacles. With the obstacle frontier at 40 and this one
    // at 34, only sections of up to 6 cells qualify, and a gap nothing fits stays open until a
    // later refill.
    if (_currentEnvironmentIndex >= _currentObstacleIndex) return nullptr;
    const int gap = _currentObstacleIndex - _currentEnvironmentIndex;
    _environmentCandidates.clear();
    for (const EnvironmentSectionData* section : EnvironmentLists())
        if (section->GridAmount() <= gap) _environmentCandidates.push_back(section);
    if (_environmentCandidates.empty()) return nullptr;
    return ExtensionMethods::GetRandom(_environmentCandidates);
}

void SectionController::TrySpawnNewSections() {
    if (!ShouldRefill()) return;
    // Obstacles go first, because the environment is measured against the frontier they leave.
    SpawnObstacles();
    SpawnEnvironment();
}

Engine::Task<void> SectionController::TrySpawnNewSectionsAsync() {
    if (!ShouldRefill()) co_return;
    co_await SpawnObstaclesAsync(_forceFinishGetter);
    co_await SpawnEnvironmentAsync(_forceFinishGetter);
}

void SectionController::SpawnObstacles() {
    while (const ObstacleSectionData* pick = PickObstacleSection()) SpawnObstacleSection(pick, false);
}

Engine::Task<void> SectionController::SpawnObstaclesAsync(const ForceFinishGetter& forceFinishGetter) {
    // Each pass records its section before the next pick, so the gap shrinks and the loop ends.
    // This relies on every section having a positive length.
    while (const ObstacleSectionData* pick = PickObstacleSection())
        co_await SpawnObstacleSectionAsync(pick, forceFinishGetter);
}

void SectionController::SpawnObstacleSection(const ObstacleSectionData* section, bool forceSpawnPowerUps) {
    const bool isGateway = section->IsGatewaySection();
    // Both draws happen for every section, whether or not their outcome is used.
    const float powerUpDraw = Engine::Random::Value();
    const float gemDraw = Engine::Random::Value();
    _buildingObstacleSection = MakeRecycled<ObstacleSectionSpawner>(section, _currentObstacleIndex);
    try {
        _buildingObstacleSection->InstantiateSection();
        FinishObstacleSection(std::move(_buildingObstacleSection), isGateway, powerUpDraw, gemDraw, forceSpawnPowerUps);
    } catch (...) {
        // Covers a failure while instantiating as well as one while finishing. The elements are
        // back before the caller sees the exception.
        ReturnUnrecordedSections();
        throw;
    }
}

Engine::Task<void> SectionController::SpawnObstacleSectionAsync(const ObstacleSectionData* section,
                                                                const ForceFinishGetter& forceFinishGetter) {
    const bool isGateway = section->IsGatewaySection();
    const float powerUpDraw = Engine::Random::Value();
    const float gemDraw = Engine::Random::Value();
    _buildingObstacleSection = MakeRecycled<ObstacleSectionSpawner>(section, _currentObstacleIndex);
    // There is no catch here: on a failure the section stays in the member, and RunProgressAsync
    // returns it. If the routine is stopped during the wait, Update does so.
    co_await _buildingObstacleSection->InstantiateSectionAsync(forceFinishGetter);
    // Recorded, and the frontier moved, only now: the force test saw the old frontier meanwhile.
    FinishObstacleSection(std::move(_buildingObstacleSection), isGateway, powerUpDraw, gemDraw, false);
}

void SectionController::FinishObstacleSection(std::shared_ptr<ObstacleSectionSpawner> spawner, bool isGateway,
                                              float powerUpDraw, float gemDraw, bool forceSpawnPowerUps) {
    // Held as unrecorded until the record exists, so a failure here still returns its elements.
    _buildingObstacleSection = std::move(spawner);
    const GlobalData& data = *GlobalData::Instance();
    if (!forceSpawnPowerUps) {
        // The collected managers go into a member vector that KeepOneByChance empties again, so
        // its storage serves the next section.
        _buildingObstacleSection->CollectPowerUps(_powerUps);
        KeepOneByChance(_powerUps, data.ChanceOfPowerUp(), powerUpDraw);
    }
    _buildingObstacleSection->CollectGems(_gems);
    KeepOneByChance(_gems, data.ChanceOfGem(), gemDraw);

    // Read before the record is built, as that moves the spawner away. With the frontier at 40 and
    // a length of 6, the record spans 40 to 46 and the next section starts at 46.
    const int gridAmount = _buildingObstacleSection->SectionData()->GridAmount();
    _obstacleSectionSpawners.push_back(SpawnedObstacleSectionData{_currentObstacleIndex,
                                                                  _currentObstacleIndex + gridAmount, gridAmount,
                                                                  isGateway, std::move(_buildingObstacleSection)});
    _currentObstacleIndex += gridAmount;
    // Runs once the section is recorded. If it throws, the section is already tracked and will be
    // torn down like the others.
    _obstacleSectionSpawners.back().ObstacleSectionSpawner->RotateMoneyManagers();
}

void SectionController::SpawnEnvironment() {
    while (const EnvironmentSectionData* pick = PickEnvironmentSection()) {
        _buildingEnvironmentSection = MakeRecycled<EnvironmentSectionSpawner>(pick, _currentEnvironmentIndex);
        try {
            _buildingEnvironmentSection->InstantiateSection();
        } catch (...) {
            ReturnUnrecordedSections();
            throw;
        }
        RecordEnvironmentSection(std::move(_buildingEnvironmentSection));
    }
}

Engine::Task<void> SectionController::SpawnEnvironmentAsync(const ForceFinishGetter& forceFinishGetter) {
    while (const EnvironmentSectionData* pick = PickEnvironmentSection()) {
        _buildingEnvironmentSection = MakeRecycled<EnvironmentSectionSpawner>(pick, _currentEnvironmentIndex);
        co_await _buildingEnvironmentSection->InstantiateSectionAsync(forceFinishGetter);
        RecordEnvironmentSection(std::move(_buildingEnvironmentSection));
    }
}

void SectionController::RecordEnvironmentSection(std::shared_ptr<EnvironmentSectionSpawner> spawner) {
    // Read before the move below, which leaves the parameter empty.
    const int gridAmount = spawner->SectionData()->GridAmount();
    _environmentSectionSpawners.push_back(
        SpawnedEnvironmentSectionData{_currentEnvironmentIndex + gridAmount, std::move(spawner)});
    _currentEnvironmentIndex += gridAmount;
}

// Moving a spawner out empties its member before anything is destroyed, so a second call finds
// nothing to return. After a successful record both members are already empty and this does
// nothing.
void SectionController::ReturnUnrecordedSections() noexcept {
    if (std::shared_ptr<ObstacleSectionSpawner> spawner = std::move(_buildingObstacleSection))
        Engine::InvokeGuarded([&] { spawner->DestroySection(); });
    if (std::shared_ptr<EnvironmentSectionSpawner> spawner = std::move(_buildingEnvironmentSection))
        Engine::InvokeGuarded([&] { spawner->DestroySection(); });
}

// The outermost layer of a step: exceptions end here in the log, and the next queued step can
// still start.
Engine::Task<void> SectionController::RunProgressAsync(int gridIndex) {
    _isProgressing = true;
    // Whatever the outcome the flag is cleared, so one failing step never stops the streaming.
    try {
        co_await DestroySectionBeforeCharacterStepIntoNewGrid(gridIndex);
    } catch (const std::exception& e) {
        ReturnUnrecordedSections();
        Engine::Debug::LogError("Section streaming failed at grid index " + std::to_string(gridIndex) + ": " +
                                e.what());
    } catch (...) {
        ReturnUnrecordedSections();
        Engine::Debug::LogError("Section streaming failed at grid index " + std::to_string(gridIndex));
    }
    _isProgressing = false;
}

Engine::Task<void> SectionController::DestroySectionBeforeCharacterStepIntoNewGrid(int gridIndex) {
    // A section goes once the character has entered the second cell after it. A teardown that fails
    // still drops its record, so it is not met again at every later step.
    std::exception_ptr failure;
    _torndown.clear();
    for (std::size_t i = 0; i < _obstacleSectionSpawners.size() && !failure; ++i) {
        // EndGridIndex is the first cell after the section. A section over cells 10 to 15 ends at
        // 16, stays at grid index 16 and goes at 17.
        if (_obstacleSectionSpawners[i].EndGridIndex >= gridIndex) continue;
        try {
            co_await _obstacleSectionSpawners[i].ObstacleSectionSpawner->DestroySectionAsync(_forceFinishGetter);
        } catch (...) {
            failure = std::current_exception();
        }
        // Indices are only gathered here and the records erased after the loop, so i stays valid
        // across the waits. They come out ascending, as RemoveAt requires.
        _torndown.push_back(i);
    }
    RemoveAt(_obstacleSectionSpawners, _torndown);
    // Rethrown only after the records are gone. The environment teardown and the refill are then
    // skipped for this step and left to the next one.
    if (failure) std::rethrow_exception(failure);

    _torndown.clear();
    for (std::size_t i = 0; i < _environmentSectionSpawners.size() && !failure; ++i) {
        if (_environmentSectionSpawners[i].EndGridIndex >= gridIndex) continue;
        try {
            co_await _environmentSectionSpawners[i].ObstacleSectionSpawner->DestroySectionAsync(_forceFinishGetter);
        } catch (...) {
            failure = std::current_exception();
        }
        _torndown.push_back(i);
    }
    RemoveAt(_environmentSectionSpawners, _torndown);
    if (failure) std::rethrow_exception(failure);

    // Comes last, so the live length no longer counts the sections just dropped when the refill is
    // decided.
    co_await TrySpawnNewSectionsAsync();
}

}  // namespace TulverminkRemaster::Gameplay
