/*
 * Adds one character id to the token request, both sharing a single flat record.
 */
#pragma once

#include "Services/Player/Data/NonConsumableItemID.h"
#include "Services/Player/Data/RecordReader.h"
#include "Services/Player/Data/RecordWriter.h"
#include "Services/Player/Data/Requests/TokenReqData.h"

namespace TulverminkRemaster::Services::Data {

class SelectCharacterReqData : public TokenReqData {
public:
    NonConsumableItemID SelectedCharacter() const { return _selectedCharacter; }
    void SetSelectedCharacter(NonConsumableItemID value) { _selectedCharacter = value; }

    // Not virtual, so the static type decides: a SelectCharacterReqData passed as TokenReqData&
    // loses selectedCharacter from its output.
    void WriteJson(RecordWriter& out) const;
    void ReadJson(RecordReader& in);
    bool operator==(const SelectCharacterReqData&) const = default;

private:
    NonConsumableItemID _selectedCharacter = NonConsumableItemID::NotDefined;
};

}  // namespace TulverminkRemaster::Services::Data
