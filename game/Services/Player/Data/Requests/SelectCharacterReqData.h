/*
 * Carries a character choice together with the token inherited from TokenReqData.
 */
#pragma once

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordFields.h"
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

class SelectCharacterReqData : public TokenReqData {
public:
    NonConsumableItemID SelectedCharacter() const { return _selectedCharacter; }
    void SetSelectedCharacter(NonConsumableItemID value) { _selectedCharacter = value; }

    template <class Self, class Fields>
    static void VisitFields(Self& self, Fields& fields) {
        // Runs first to keep the token ahead of the choice. Without this call the token would not
        // be visited at all, since a base class's list is not run implicitly.
        TokenReqData::VisitFields(self, fields);
        fields.ItemID("selectedCharacter", self._selectedCharacter);
    }
    bool operator==(const SelectCharacterReqData&) const = default;

private:
    // NotDefined marks a choice that was not set; it is visited like any other value.
    NonConsumableItemID _selectedCharacter = NonConsumableItemID::NotDefined;
};

}  // namespace TulverminkRemaster::Services::Data
