/*
 * Turns one coin row record into placed coins and the manager that holds them, either as a jump
 * arc or as a straight row. The constructor picks the kind, and both the coin count and the
 * manager's arguments branch on it. Spawning runs in a fixed order: count, take each coin through
 * its own spawner, hand the spawners to a new manager, then have that manager place the coins from
 * the row's start. The immediate and the time-sliced forms share these steps and differ in where
 * they may wait for a frame.
 */
#include "InGameLevelGeneration/MoneyDataSpawner.h"

#include <cmath>
#include <string>
#include <utility>

#include "General/LevelUtility.h"
#include "InGameLevelGeneration/TimeSlicing.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/task/Waits.h"

namespace TulverminkRemaster::InGameLevelGeneration {

namespace {

// NaN fails the comparison with 0, so it is rejected along with zero, negatives and infinity.
bool PositiveFinite(float value) { return value > 0 && std::isfinite(value); }

// A row that failed half-way gives back the coins it had already taken, so none is lost to its pool.
void ReturnTaken(MoneyManager::Spawners& spawners) noexcept {
    // Each return is guarded on its own, so one failing coin does not keep the rest out. Nothing
    // may escape, since this runs in a catch block that still has to rethrow the first error.
    for (MoneySpawner& spawner : spawners) Engine::InvokeGuarded([&] { spawner.DestroyObj(); });
}

std::string SectionLabel(std::string_view sectionName) {
    return sectionName.empty() ? std::string("(unnamed)") : std::string(sectionName);
}

}  // namespace

MoneyDataSpawner::MoneyDataSpawner(const MoneySpawnData& spawnData, int gridOffset, float gameSpeed, float jumpSpeed,
                                   float gravity, float polynomialEvenSpace, std::string_view sectionName)
    : _spawnData(spawnData), _gridOffset(gridOffset), _gameSpeed(gameSpeed), _jumpSpeed(jumpSpeed), _gravity(gravity),
      _polynomialEvenSpace(polynomialEvenSpace), _isPolynomial(true), _sectionName(sectionName) {}

MoneyDataSpawner::MoneyDataSpawner(const MoneySpawnData& spawnData, int gridOffset, float lineerEvenSpace,
                                   std::string_view sectionName)
    : _spawnData(spawnData), _gridOffset(gridOffset), _lineerEvenSpace(lineerEvenSpace), _sectionName(sectionName) {}

// An arc is as long as the ground covered during one jump: jump speed / gravity is the time to the
// top, doubled for the way down, times the game speed. Jump speed 10, gravity 20 and game speed 8
// give a length of 8; at a spacing of 1.5 that is 5.33, so 5 coins. A straight row takes its
// authored amount, with a negative one read as 0.
int MoneyDataSpawner::CoinCount() const {
    if (!_isPolynomial) {
        const int count = _spawnData.LineerAmount > 0 ? _spawnData.LineerAmount : 0;
        // The row is laid as authored, but its coins would sit on one spot or run backwards.
        if (count > 1 && !(_lineerEvenSpace > 0))
            Engine::Debug::LogWarning("The straight coin row in section " + SectionLabel(_sectionName) +
                                      " has its coins on one spot or backwards: its spacing "
                                      "(GlobalData _moneyLineerEvenSpace) is not a positive number");
        return count;
    }
    // Unset settings (no spacing, no jump, no speed ramp) would turn ∞ or NaN into a coin count.
    const float length = _jumpSpeed / _gravity * _gameSpeed * 2;
    // Jump speed needs no test of its own: with gravity and game speed positive, a zero, negative
    // or NaN jump speed shows up in the length.
    if (!PositiveFinite(_polynomialEvenSpace) || !PositiveFinite(_gravity) || !PositiveFinite(_gameSpeed) ||
        !PositiveFinite(length)) {
        Engine::Debug::LogWarning("The coin arc in section " + SectionLabel(_sectionName) +
                                  " has no coins: its spacing, gravity, game speed or length is not a positive number");
        return 0;
    }
    // In single precision like the rest of the arc; a tiny spacing may give ∞ here, which is cut too.
    const float count = std::floor(length / _polynomialEvenSpace);
    if (count > static_cast<float>(MaxArcCoinCount)) {
        Engine::Debug::LogWarning("The coin arc in section " + SectionLabel(_sectionName) + " is cut to " +
                                  std::to_string(MaxArcCoinCount) + " coins");
        return MaxArcCoinCount;
    }
    // The cut above also caught infinity, so the cast sees only a value an int can hold. An arc
    // shorter than one spacing gives 0.
    return static_cast<int>(count);
}

Engine::Vector3 MoneyDataSpawner::StartPosition() const {
    return _spawnData.LocalPosition + General::LevelUtility::CalculateGridOffset(_gridOffset);
}

std::shared_ptr<MoneyManager> MoneyDataSpawner::MakeManager(MoneyManager::Spawners spawners) const {
    std::shared_ptr<MoneyManager> manager =
        _isPolynomial ? std::allocate_shared<MoneyManager>(Engine::RecyclingAllocator<MoneyManager>(), std::move(spawners),
                                                           _spawnData, _gameSpeed, _jumpSpeed, _gravity,
                                                           _polynomialEvenSpace)
                      : std::allocate_shared<MoneyManager>(Engine::RecyclingAllocator<MoneyManager>(), std::move(spawners),
                                                           _spawnData, _lineerEvenSpace);
    // Owners can be set only now, because each coin is given the finished shared pointer.
    for (const auto& spawner : manager->LevelGenMoneys())
        if (Money* coin = spawner.SpawnedObject().Get()) coin->OwnerManager = manager;
    return manager;
}

std::shared_ptr<MoneyManager> MoneyDataSpawner::SpawnElement() {
    const int count = CoinCount();
    MoneyManager::Spawners spawners;
    spawners.reserve(static_cast<std::size_t>(count));
    try {
        for (int i = 0; i < count; ++i) {
            // The spawner joins the list before it takes its coin, so a throw at coin k leaves all
            // earlier coins within reach of the catch block.
            spawners.emplace_back(_spawnData.TemplateReference);
            spawners.back().SpawnObj();
        }
    } catch (...) {
        ReturnTaken(spawners);
        throw;
    }
    std::shared_ptr<MoneyManager> manager = MakeManager(std::move(spawners));
    manager->MoveObjToPos(StartPosition());
    return manager;
}

Engine::Task<std::shared_ptr<MoneyManager>> MoneyDataSpawner::SpawnElementAsync(const std::function<bool()>& forceFinishGetter) {
    const int count = CoinCount();
    MoneyManager::Spawners spawners;
    spawners.reserve(static_cast<std::size_t>(count));
    try {
        for (int i = 0; i < count; ++i) {
            spawners.emplace_back(_spawnData.TemplateReference);
            spawners.back().SpawnObj();
            // Asked after every coin, the last included. The wait sits inside the try block, so an
            // exception surfacing there also returns the coins taken so far.
            if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
        }
    } catch (...) {
        ReturnTaken(spawners);
        throw;
    }
    std::shared_ptr<MoneyManager> manager = MakeManager(std::move(spawners));
    co_await manager->MoveObjToPosAsync(StartPosition(), forceFinishGetter);
    co_return manager;
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
