/*
 * Pairs an inherited token with the id of one purchased item; the setters fill it and WriteJson
 * turns it into a record.
 */
#pragma once

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

class AddNonConsumablePurchasedItemReqData : public TokenReqData {
public:
    NonConsumableItemID PurchasedNonConsumableItem() const { return _purchasedNonConsumableItem; }
    void SetPurchasedNonConsumableItem(NonConsumableItemID value) { _purchasedNonConsumableItem = value; }

    // Hides the base method rather than overriding it: called through a TokenReqData reference, it
    // writes the token alone.
    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const AddNonConsumablePurchasedItemReqData&) const = default;

private:
    NonConsumableItemID _purchasedNonConsumableItem = NonConsumableItemID::NotDefined;
};

}  // namespace TulverminkRemaster::Services::Data
