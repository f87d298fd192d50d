/*
 * Adds one map id, of the same enum type that characters and purchases use, to the token request.
 */
#pragma once

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

class SelectMapReqData : public TokenReqData {
public:
    NonConsumableItemID SelectedMap() const { return _selectedMap; }
    void SetSelectedMap(NonConsumableItemID value) { _selectedMap = value; }

    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const SelectMapReqData&) const = default;

private:
    // Until it is set, NotDefined is written as its number; the key is not left out.
    NonConsumableItemID _selectedMap = NonConsumableItemID::NotDefined;
};

}  // namespace TulverminkRemaster::Services::Data
