/*
 * Carries a map choice plus the inherited token, visited as token, then selectedMap.
 */
#pragma once

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

class SelectMapReqData : public TokenReqData {
public:
    NonConsumableItemID SelectedMap() const { return _selectedMap; }
    void SetSelectedMap(NonConsumableItemID value) { _selectedMap = value; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        // Self stays the derived type inside the base call, so a member named _token declared in
        // this class would hide the base's own and break the call.
        TokenReqData::VisitFields(self, fields);
        fields.ItemID("selectedMap", self._selectedMap);
    }
    bool operator==(const SelectMapReqData&) const = default;

private:
    NonConsumableItemID _selectedMap = NonConsumableItemID::NotDefined;
};

}  // namespace TulverminkRemaster::Services::Data
