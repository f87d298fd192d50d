#include "Gameplay/GameSpeedMultiplierCalculator.h"

#include "Gameplay/GameSpeedRamp.h"
#include "GlobalData.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace TulverminkRemaster::Gameplay {

using Engine::Mathf;

void GameSpeedMultiplierCalculator::Initialize() {
    PausableGameSystemSingleton::Initialize();
    const GlobalData& data = *GlobalData::Instance();
    _gameSpeedMultiplierTimer = 0;
    _gameSpeedMultiplier = GameSpeedRamp::Current().Min();
    _scoreMultiplierTimer = 0;
    _scoreMultiplier = data.ScoreMultiplierMin();
}

void GameSpeedMultiplierCalculator::Update() {
    if (!SystemShouldRun()) return;
    const GlobalData& data = *GlobalData::Instance();
    const float dt = Engine::Time::deltaTime();

    // Once the speed ramp has reached its end it is not recomputed. Without a ramp the speed stays
    // at its minimum, as the coin arcs expect.
    const GameSpeedRamp ramp = GameSpeedRamp::Current();
    if (ramp.Ramps() && _gameSpeedMultiplierTimer < ramp.Duration()) {
        _gameSpeedMultiplierTimer = Mathf::Clamp(_gameSpeedMultiplierTimer + dt, 0.0f, ramp.Duration());
        _gameSpeedMultiplier = ramp.MultiplierAt(_gameSpeedMultiplierTimer);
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
