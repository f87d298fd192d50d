/*
 * Writes the token, name and surname as three strings in one flat record, and reads them back
 * under the same keys.
 */
#include "Services/Player/Data/Requests/SetNameAndSurnameReq.h"

namespace TulverminkRemaster::Services::Data {

void SetNameAndSurnameReq::WriteJson(RecordWriter& out) const {
    TokenReqData::WriteJson(out);
    out.String("name", _name);
    out.String("surname", _surname);
}

void SetNameAndSurnameReq::ReadJson(RecordReader& in) {
    TokenReqData::ReadJson(in);
    in.String("name", _name);
    in.String("surname", _surname);
}

}  // namespace TulverminkRemaster::Services::Data
