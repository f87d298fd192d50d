#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace TulverminkRemaster::InGameLevelGeneration {
class Money;
class PowerUp;
}  // namespace TulverminkRemaster::InGameLevelGeneration

namespace TulverminkRemaster::Gameplay::Character {

// Counts the run's coins, gems and power pick-ups; the pick-ups charge the power. Not a run
// system: it never pauses.
class CharacterCollectableManager : public Engine::Component,
                                    public Engine::InstanceSlot<CharacterCollectableManager, Engine::InstancePolicy::Replace> {
public:
    void Initialize();
    void PowerUpHit(InGameLevelGeneration::PowerUp& powerUp);
    void MoneyHit(InGameLevelGeneration::Money& money);
    void PowerUpUsed();

    int CollectedCoins = 0;
    int CollectedPowerUps = 0;
    int CollectedGem = 0;
    bool IsPowerUpActive = false;
};

}  // namespace TulverminkRemaster::Gameplay::Character
