/*
 * Puts the gem amount after the inherited token in one flat record and reads both back.
 */
#include "Services/Player/Data/Requests/SetGemReqData.h"

namespace TulverminkRemaster::Services::Data {

void SetGemReqData::WriteJson(RecordWriter& out) const {
    TokenReqData::WriteJson(out);
    out.Int("gem", _gem);
}

void SetGemReqData::ReadJson(RecordReader& in) {
    TokenReqData::ReadJson(in);
    in.Int("gem", _gem);
}

}  // namespace TulverminkRemaster::Services::Data
