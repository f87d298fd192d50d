#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "General/ObjectManager.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/MoneySpawnData.h"
#include "InGameLevelGeneration/MoneySpawner.h"
#include "engine/task/RecyclingAllocator.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// One coin row on the track: one spawner per coin in row order (index 0 is the row's first coin).
// It places the row along a straight line or along the character's jump arc, starts the spin,
// gives single collected coins back and returns what is left at the teardown.
class MoneyManager : public General::ObjectManager<Money> {
public:
    // Recycled blocks: a coin row is made for every section the track lays.
    using Spawners = std::vector<MoneySpawner, Engine::RecyclingAllocator<MoneySpawner>>;

    // A jump arc laid out for forward speed `gameSpeed`, with the jump's upward start speed and
    // downward gravity, and coins `polynomialEvenSpace` apart along the run.
    MoneyManager(Spawners spawners, const MoneySpawnData& data, float gameSpeed, float jumpSpeed, float gravity,
                 float polynomialEvenSpace);
    // A straight row with coins `lineerEvenSpace` apart.
    MoneyManager(Spawners spawners, const MoneySpawnData& data, float lineerEvenSpace);

    // Each spawner's current coin in row order; a collected or returned coin is an empty entry.
    std::vector<Engine::Ref<Money>> SpawnedObjects() const override;
    // Places the row's coins that are out, starting at `pos`.
    void MoveObjToPos(Engine::Vector3 pos) override;
    bool IsObjectsDestroyed() const override { return _objectsDestroyed; }
    // Returns every coin still out, in row order; a second call returns nothing more.
    void DestroyObjects() override;

    // The time-sliced forms. The getter is asked at each yield point and must outlive the task.
    // All coins placed in one step, then a yield point.
    Engine::Task<void> MoveObjToPosAsync(Engine::Vector3 pos, const std::function<bool()>& forceFinishGetter);
    // One coin per step, each followed by a yield point.
    Engine::Task<void> DestroyObjectsAsync(const std::function<bool()>& forceFinishGetter);

    // Gives one collected coin of this row back to the pool; the rest of the row stays. A coin
    // that is not out in this row is left alone.
    void DestroyMoney(Money* money);
    // Starts every coin still out spinning, coin i `i × delay` seconds' worth of turning ahead.
    void RotateMoney(float delay, float moneyDuration);

    // The forward length of the arc: the distance run during one jump, (jumpSpeed ÷ gravity) × v × 2.
    float ArcLength() const;

    const Spawners& LevelGenMoneys() const { return _levelGenMoneys; }
    const MoneySpawnData& Data() const { return _data; }
    float GameSpeed() const { return _gameSpeed; }
    float JumpSpeed() const { return _jumpSpeed; }
    float Gravity() const { return _gravity; }
    float PolynomialEvenSpace() const { return _polynomialEvenSpace; }
    float LineerEvenSpace() const { return _lineerEvenSpace; }

private:
    Spawners _levelGenMoneys;
    MoneySpawnData _data;
    float _gameSpeed = 0;
    float _jumpSpeed = 0;
    float _gravity = 0;
    float _polynomialEvenSpace = 0;
    float _lineerEvenSpace = 0;
    bool _objectsDestroyed = false;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
