/*
 * Writes the inherited token and then the chosen character's id as a number, and reads both back
 * by the same keys.
 */
#include "Services/Player/Data/Requests/SelectCharacterReqData.h"

namespace TulverminkRemaster::Services::Data {

void SelectCharacterReqData::WriteJson(RecordWriter& out) const {
    TokenReqData::WriteJson(out);
    out.ItemID("selectedCharacter", _selectedCharacter);
}

void SelectCharacterReqData::ReadJson(RecordReader& in) {
    TokenReqData::ReadJson(in);
    in.ItemID("selectedCharacter", _selectedCharacter);
}

}  // namespace TulverminkRemaster::Services::Data
