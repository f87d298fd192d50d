/*
 * Stores the credentials as two string members, email before password, and reads them back under
 * the same keys.
 */
#include "Services/Player/Data/Requests/LoginReqData.h"

namespace TulverminkRemaster::Services::Data {

void LoginReqData::WriteJson(RecordWriter& out) const {
    out.String("email", _email);
    out.String("password", _password);
}

void LoginReqData::ReadJson(RecordReader& in) {
    in.String("email", _email);
    in.String("password", _password);
}

}  // namespace TulverminkRemaster::Services::Data
