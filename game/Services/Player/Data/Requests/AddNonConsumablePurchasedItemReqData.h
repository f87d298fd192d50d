/*
 * Carries the id of one purchased item together with the members of the token request, as a single
 * flat JSON object.
 */
#pragma once

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

class AddNonConsumablePurchasedItemReqData : public TokenReqData {
public:
    NonConsumableItemID PurchasedNonConsumableItem() const { return _purchasedNonConsumableItem; }
    void SetPurchasedNonConsumableItem(NonConsumableItemID value) { _purchasedNonConsumableItem = value; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        // Without this call the base's members would be missing from the text; calling it first
        // puts them ahead of the item id.
        TokenReqData::VisitFields(self, fields);
        fields.ItemID("purchasedNonConsumableItem", self._purchasedNonConsumableItem);
    }
    bool operator==(const AddNonConsumablePurchasedItemReqData&) const = default;

private:
    // A request whose item was not set is still written, with the id 0.
    NonConsumableItemID _purchasedNonConsumableItem = NonConsumableItemID::NotDefined;
};

}  // namespace TulverminkRemaster::Services::Data
