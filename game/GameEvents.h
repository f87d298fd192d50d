#pragma once
#include "BuyType.h"
#include "engine/core/Event.h"

namespace TulverminkRemaster {

// Game-wide notifications. They are never cleared, so a subscription lasts for the process;
// subscribers that die before the process subscribe with an owner. Raisers check HasSubscribers
// before invoking.
class GameEvents {
public:
    GameEvents() = delete;

    static inline Engine::Event<> GameContinuedAfterDead;
    static inline Engine::Event<> GameStarted;
    static inline Engine::Event<BuyType, int> MoneySpend;
    static inline Engine::Event<> AdWatched;
    static inline Engine::Event<> GameEnded;
};

}  // namespace TulverminkRemaster
