#pragma once
#include "BuyType.h"
#include "InGameLevelGeneration/Money.h"
#include "Services/ObjectPooling/ObjectProvider.h"

namespace TulverminkRemaster::Services {

// The coin and gem pools. Besides being ObjectProvider<Money>::Instance() it is its own Instance(),
// for the fly power, which needs a coin template of a given money type.
class MoneyProvider : public ObjectProvider<InGameLevelGeneration::Money> {
public:
    ~MoneyProvider() override;

    // Null until a MoneyProvider is initialized, and again once that one is gone.
    static MoneyProvider* Instance() { return _moneyInstance; }

    void Initialize() override;

    // The first coin template, in the order the coin pools were made, whose money type is `type`;
    // null when no pool holds one.
    const Engine::Template* GetMoneyRef(BuyType type) const;

private:
    static inline MoneyProvider* _moneyInstance = nullptr;
};

}  // namespace TulverminkRemaster::Services
