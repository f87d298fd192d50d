#pragma once
#include "General/PausableGameSystemSingleton.h"

namespace TulverminkRemaster::Gameplay {

// Ramps the game-speed and score multipliers linearly with run time. Both ramps stop while the
// system is paused and carry on from where they stopped.
class GameSpeedMultiplierCalculator : public General::PausableGameSystemSingleton<GameSpeedMultiplierCalculator> {
public:
    static constexpr const char* FullTypeName = "TulverminkRemaster.Gameplay.GameSpeedMultiplierCalculator";

    void Initialize() override;
    void Update() override;

    float GameSpeedMultiplier() const { return _gameSpeedMultiplier; }
    float ScoreMultiplier() const { return _scoreMultiplier; }

private:
    float _gameSpeedMultiplier = 0;
    float _gameSpeedMultiplierTimer = 0;
    float _scoreMultiplier = 0;
    float _scoreMultiplierTimer = 0;
};

}  // namespace TulverminkRemaster::Gameplay
