/*
 * Keeps one coin row as a list of spawners whose index is the coin's place in the row. Placing,
 * spinning and returning all walk that list, and an entry whose coin is gone stays in it, so the
 * places of the other coins do not shift. Each constructor fills only its own layout values, while
 * placing picks the layout from the record's IsPolynomial, so the constructor used has to match
 * that flag.
 */
#include "InGameLevelGeneration/MoneyManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "InGameLevelGeneration/TimeSlicing.h"
#include "engine/task/Waits.h"

namespace TulverminkRemaster::InGameLevelGeneration {

MoneyManager::MoneyManager(Spawners spawners, const MoneySpawnData& data, float gameSpeed, float jumpSpeed,
                           float gravity, float polynomialEvenSpace)
    : _levelGenMoneys(std::move(spawners)), _data(data), _gameSpeed(gameSpeed), _jumpSpeed(jumpSpeed),
      _gravity(gravity), _polynomialEvenSpace(polynomialEvenSpace) {}

MoneyManager::MoneyManager(Spawners spawners, const MoneySpawnData& data, float lineerEvenSpace)
    : _levelGenMoneys(std::move(spawners)), _data(data), _lineerEvenSpace(lineerEvenSpace) {}

std::vector<Engine::Ref<Money>> MoneyManager::SpawnedObjects() const {
    std::vector<Engine::Ref<Money>> objects;
    objects.reserve(_levelGenMoneys.size());
    for (const auto& spawner : _levelGenMoneys) objects.push_back(spawner.SpawnedObject());
    return objects;
}

float MoneyManager::ArcLength() const { return _jumpSpeed / _gravity * _gameSpeed * 2; }

void MoneyManager::MoveObjToPos(Engine::Vector3 pos) {
    if (_data.IsPolynomial) {
        // A row built from bad values holds no coins; the checks keep a hand-made one from NaN.
        float length = ArcLength();
        // The negated comparison also catches NaN, which `length <= 0` would let through. A
        // negative length would give the clamp below an upper bound under its lower one, which is
        // undefined.
        if (!(length > 0) || !std::isfinite(length)) length = 0;
        const bool timed = _gameSpeed > 0 && std::isfinite(_gameSpeed);
        float d = 0;
        for (const auto& spawner : _levelGenMoneys) {
            if (Money* coin = spawner.SpawnedObject().Get()) {
                const float s = std::clamp(d, 0.0f, length);
                const float t = timed ? s / _gameSpeed : 0.0f;
                // With game speed 10, jump speed 8 and gravity 20 the arc is 8 long: the coin at s
                // = 4 has t = 0.4 and sits 1.6 up, and the one at s = 8 is back at the start
                // height.
                coin->MoveObjectToPos({pos.x, pos.y + _jumpSpeed * t - _gravity * t * t / 2, pos.z + s});
            }
            // Collected coins keep their place in the row: the distance grows over empty entries too.
            d += _polynomialEvenSpace;
        }
        return;
    }
    float d = 0;
    for (const auto& spawner : _levelGenMoneys) {
        if (Money* coin = spawner.SpawnedObject().Get()) coin->MoveObjectToPos({pos.x, pos.y, pos.z + d});
        d += _lineerEvenSpace;
    }
}

Engine::Task<void> MoneyManager::MoveObjToPosAsync(Engine::Vector3 pos, const std::function<bool()>& forceFinishGetter) {
    MoveObjToPos(pos);
    if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
}

void MoneyManager::DestroyObjects() {
    for (MoneySpawner& spawner : _levelGenMoneys) spawner.DestroyObj();
    _objectsDestroyed = true;
}

Engine::Task<void> MoneyManager::DestroyObjectsAsync(const std::function<bool()>& forceFinishGetter) {
    for (MoneySpawner& spawner : _levelGenMoneys) {
        spawner.DestroyObj();
        if (ShouldWaitForNextFrame(forceFinishGetter)) co_await Engine::NextFrame();
    }
    _objectsDestroyed = true;
}

void MoneyManager::DestroyMoney(Money* money) {
    // An entry without a coin also reads as null, so a null argument would match it in the loop.
    if (!money) return;
    for (MoneySpawner& spawner : _levelGenMoneys) {
        if (spawner.SpawnedObject().Get() == money) {
            spawner.DestroyObj();
            return;
        }
    }
}

void MoneyManager::RotateMoney(float delay, float moneyDuration) {
    // The index counts empty entries too: with a delay of 0.5 the coin at index 3 gets 1.5 even
    // when the coins before it are collected.
    for (std::size_t i = 0; i < _levelGenMoneys.size(); ++i)
        if (Money* coin = _levelGenMoneys[i].SpawnedObject().Get())
            coin->StartRotation(moneyDuration, static_cast<float>(i) * delay);
}

}  // namespace TulverminkRemaster::InGameLevelGeneration
