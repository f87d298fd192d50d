/*
 * Converts the request to and from a record that holds the base's token followed by one item id.
 */
#include "Services/Player/Data/Requests/AddNonConsumablePurchasedItemReqData.h"

namespace TulverminkRemaster::Services::Data {

void AddNonConsumablePurchasedItemReqData::WriteJson(RecordWriter& out) const {
    // The base goes first because the writer appends in call order.
    TokenReqData::WriteJson(out);
    out.ItemID("purchasedNonConsumableItem", _purchasedNonConsumableItem);
}

void AddNonConsumablePurchasedItemReqData::ReadJson(RecordReader& in) {
    TokenReqData::ReadJson(in);
    in.ItemID("purchasedNonConsumableItem", _purchasedNonConsumableItem);
}

}  // namespace TulverminkRemaster::Services::Data
