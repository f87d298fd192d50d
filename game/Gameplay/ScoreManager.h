#pragma once
#include "General/PausableGameSystemSingleton.h"
#include "engine/core/Event.h"

namespace TulverminkRemaster::Gameplay {

// Accumulates the run's score from the score rate and announces it every running frame.
class ScoreManager : public General::PausableGameSystemSingleton<ScoreManager> {
public:
    static constexpr const char* FullTypeName = "TulverminkRemaster.Gameplay.ScoreManager";

    // Raised in every frame the score manager runs, also when the score did not change. Never
    // cleared.
    static inline Engine::Event<int> ScoreChanged;

    void Initialize() override;
    void Update() override;

    int Score() const { return _score; }
    float ScoreFloat() const { return _scoreFloat; }

private:
    float _scoreFloat = 0;
    int _score = 0;
    bool _reportedMissingCalculator = false;
};

}  // namespace TulverminkRemaster::Gameplay
