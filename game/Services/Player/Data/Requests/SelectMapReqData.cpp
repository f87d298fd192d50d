/*
 * Writes the inherited token and then the chosen map's id as a number, with reading in the same
 * order.
 */
#include "Services/Player/Data/Requests/SelectMapReqData.h"

namespace TulverminkRemaster::Services::Data {

void SelectMapReqData::WriteJson(RecordWriter& out) const {
    TokenReqData::WriteJson(out);
    out.ItemID("selectedMap", _selectedMap);
}

void SelectMapReqData::ReadJson(RecordReader& in) {
    TokenReqData::ReadJson(in);
    in.ItemID("selectedMap", _selectedMap);
}

}  // namespace TulverminkRemaster::Services::Data
