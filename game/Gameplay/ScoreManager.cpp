/*
 * Integrates the score over running time as a float and publishes its whole part to the
 * subscribers of ScoreChanged.
 */
#include "Gameplay/ScoreManager.h"

#include "Gameplay/GameSpeedMultiplierCalculator.h"
#include "GlobalData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace TulverminkRemaster::Gameplay {

void ScoreManager::Initialize() {
    PausableGameSystemSingleton::Initialize();
    _score = 0;
}

void ScoreManager::Update() {
    if (!SystemShouldRun()) return;
    const auto* calculator = GameSpeedMultiplierCalculator::Instance();
    if (!calculator) {
        if (!_reportedMissingCalculator) Engine::Debug::LogError("ScoreManager needs a GameSpeedMultiplierCalculator");
        _reportedMissingCalculator = true;
        return;
    }
    // With a rate of 10, a frame of 0.02 seconds and a multiplier of 1.5 this adds 0.3, a fraction
    // the int score alone would lose.
    _scoreFloat += GlobalData::Instance()->ScoreMultiplier() * Engine::Time::deltaTime() * calculator->ScoreMultiplier();
    _score = static_cast<int>(_scoreFloat);
    if (ScoreChanged.HasSubscribers()) ScoreChanged.Invoke(_score);
}

}  // namespace TulverminkRemaster::Gameplay
