#include "Gameplay/GameSpeedMultiplierCalculator.h"

#include "GlobalData.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace TulverminkRemaster::Gameplay {

using Engine::Mathf;

void GameSpeedMultiplierCalculator::Initialize() {
    PausableGameSystemSingleton::Initialize();
    const GlobalData& data = *GlobalData::Instance();
    _gameSpeedMultiplierTimer = 0;
    _gameSpeedMultiplier = data.GameSpeedMin();
    _scoreMultiplierTimer = 0;
    _scoreMultiplier = data.ScoreMultiplierMin();
}

void GameSpeedMultiplierCalculator::Update() {
    if (!SystemShouldRun()) return;
    const GlobalData& data = *GlobalData::Instance();
    const float dt = Engine::Time::deltaTime();

    // Once the speed ramp has reached its end it is not recomputed. A duration of 0 or less never
    // enters the ramp, so the speed stays at its minimum.
    const float speedDuration = data.GameSpeedTransitionDuration();
    if (_gameSpeedMultiplierTimer < speedDuration) {
        _gameSpeedMultiplierTimer = Mathf::Clamp(_gameSpeedMultiplierTimer + dt, 0.0f, speedDuration);
        _gameSpeedMultiplier = data.GameSpeedMin() + (data.GameSpeedMax() - data.GameSpeedMin()) *
                                                         Mathf::Clamp01(_gameSpeedMultiplierTimer / speedDuration);
    }

    // The score ramp is recomputed every running frame. A duration of 0 or less would divide 0 by 0
    // and poison the score with NaN; it keeps the minimum instead, as the speed ramp does.
    const float scoreDuration = data.ScoreMultiplierTransitionDuration();
    if (scoreDuration > 0.0f) {
        _scoreMultiplierTimer = Mathf::Clamp(_scoreMultiplierTimer + dt, 0.0f, scoreDuration);
        _scoreMultiplier = data.ScoreMultiplierMin() + (data.ScoreMultiplierMax() - data.ScoreMultiplierMin()) *
                                                           Mathf::Clamp01(_scoreMultiplierTimer / scoreDuration);
    } else {
        _scoreMultiplierTimer = 0;
        _scoreMultiplier = data.ScoreMultiplierMin();
    }
}

}  // namespace TulverminkRemaster::Gameplay
