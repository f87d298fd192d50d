/*
 * Puts the coin amount after the inherited token in one flat record and reads both back.
 */
#include "Services/Player/Data/Requests/SetCoinReqData.h"

namespace TulverminkRemaster::Services::Data {

void SetCoinReqData::WriteJson(RecordWriter& out) const {
    TokenReqData::WriteJson(out);
    out.Int("coin", _coin);
}

void SetCoinReqData::ReadJson(RecordReader& in) {
    TokenReqData::ReadJson(in);
    in.Int("coin", _coin);
}

}  // namespace TulverminkRemaster::Services::Data
