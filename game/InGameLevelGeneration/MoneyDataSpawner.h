#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "General/SpawnDataSpawner.h"
#include "InGameLevelGeneration/Money.h"
#include "InGameLevelGeneration/MoneyManager.h"
#include "InGameLevelGeneration/MoneySpawnData.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::InGameLevelGeneration {

// Turns one coin-row record of a section laid at `gridOffset` into placed coins and their row
// manager. Every coin's OwnerManager is the returned manager. The coins do not spin yet.
class MoneyDataSpawner : public General::SpawnDataSpawner<MoneyManager, Money> {
public:
    // The most coins an arc gets; a larger count is cut with a warning.
    static constexpr int MaxArcCoinCount = 256;

    // A jump arc: the character's expected forward speed at the section, the jump's upward start
    // speed and gravity, and the forward distance between coins. `sectionName` names the section
    // in the warnings (its SourcePath); it must outlive the spawner, as section assets do.
    MoneyDataSpawner(const MoneySpawnData& spawnData, int gridOffset, float gameSpeed, float jumpSpeed, float gravity,
                     float polynomialEvenSpace, std::string_view sectionName = {});
    // A straight row of LineerAmount coins `lineerEvenSpace` apart.
    MoneyDataSpawner(const MoneySpawnData& spawnData, int gridOffset, float lineerEvenSpace,
                     std::string_view sectionName = {});

    std::shared_ptr<MoneyManager> SpawnElement() override;
    // The same as a frame task: a yield point after each coin taken from the pool, then all coins
    // placed and one more yield point. The getter is asked at each yield point and must outlive the task.
    Engine::Task<std::shared_ptr<MoneyManager>> SpawnElementAsync(const std::function<bool()>& forceFinishGetter);

    // The coins the row gets: LineerAmount for a straight row (with a warning when two or more
    // coins get a spacing that is not positive); for an arc floor(L ÷ spacing), or 0 with a warning
    // when the spacing, gravity, game speed or length is not a positive finite number, and at most
    // MaxArcCoinCount.
    int CoinCount() const;

    const MoneySpawnData& SpawnData() const { return _spawnData; }
    int GridOffset() const { return _gridOffset; }
    bool IsPolynomial() const { return _isPolynomial; }

private:
    std::shared_ptr<MoneyManager> MakeManager(MoneyManager::Spawners spawners) const;
    // The row's first coin position: the record's LocalPosition plus the section origin.
    Engine::Vector3 StartPosition() const;

    MoneySpawnData _spawnData;
    int _gridOffset = 0;
    float _lineerEvenSpace = 0;
    float _gameSpeed = 0;
    float _jumpSpeed = 0;
    float _gravity = 0;
    float _polynomialEvenSpace = 0;
    bool _isPolynomial = false;
    std::string_view _sectionName;
};

}  // namespace TulverminkRemaster::InGameLevelGeneration
