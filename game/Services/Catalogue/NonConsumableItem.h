#pragma once
#include "BuyType.h"
#include "Services/Player/Data/NonConsumableItemID.h"

namespace TulverminkRemaster::Services {

// One thing the player can own, with its price in one of the game's currencies.
class NonConsumableItem {
public:
    virtual ~NonConsumableItem() = default;

    NonConsumableItemID Id() const { return _id; }
    TulverminkRemaster::BuyType BuyType() const { return _buyType; }
    int Price() const { return _price; }

    template <class V>
    void VisitMembers(V& v) {
        v("_id", _id);
        v("_buyType", _buyType);
        v("_price", _price);
    }

protected:
    NonConsumableItemID _id = NonConsumableItemID::NotDefined;
    TulverminkRemaster::BuyType _buyType = TulverminkRemaster::BuyType::Coin;
    int _price = 0;
};

}  // namespace TulverminkRemaster::Services
