/*
 * Registers the coin pools under a second instance slot and finds a coin template by asking the
 * prototype of each pooled template for its money type.
 */
#include "Services/ObjectPooling/MoneyProvider.h"

namespace TulverminkRemaster::Services {

void MoneyProvider::Initialize() {
    ObjectProvider::Initialize();
    // The base call fills only the ObjectProvider<Money> slot; without this line
    // MoneyProvider::Instance() would not find this object.
    MoneySlot::SetInstance(this);
}

const Engine::Template* MoneyProvider::GetMoneyRef(BuyType type) const {
    for (const Engine::Template* tmpl : PoolOrder()) {
        const InGameLevelGeneration::Money* money = tmpl->Prototype<InGameLevelGeneration::Money>();
        if (money && money->MoneyType() == type) return tmpl;
    }
    return nullptr;
}

}  // namespace TulverminkRemaster::Services
