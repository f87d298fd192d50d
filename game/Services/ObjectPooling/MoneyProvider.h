#pragma once
#include "BuyType.h"
#include "InGameLevelGeneration/Money.h"
#include "Services/ObjectPooling/ObjectProvider.h"

namespace TulverminkRemaster::Services {

// The coin and gem pools. Besides being ObjectProvider<Money>::Instance() it is its own Instance(),
// for the fly power, which needs a coin template of a given money type.
class MoneyProvider : public ObjectProvider<InGameLevelGeneration::Money>,
                      public Engine::InstanceSlot<MoneyProvider, Engine::InstancePolicy::Replace> {
    using MoneySlot = Engine::InstanceSlot<MoneyProvider, Engine::InstancePolicy::Replace>;

public:
    // Null until a MoneyProvider is initialized, and again once that one is gone.
    using MoneySlot::HasInstance;
    using MoneySlot::Instance;
    using MoneySlot::TryInstance;

    void Initialize() override;

    // The first coin template, in the order the coin pools were made, whose money type is `type`;
    // null when no pool holds one.
    const Engine::Template* GetMoneyRef(BuyType type) const;
};

}  // namespace TulverminkRemaster::Services
